// Reading skins into tables: folder skins written by the tests (complete, with a parent chain,
// malformed), internal skins held in memory, and the common sections added to every skin.
#include <gtest/gtest.h>

#include "skin/sSkinLoader.h"
#include "skin/sStoredSkins.h"
#include "tests/skin/skin_test_support.h"
#include "ui/GraphicErrors.h"
#include "ui/IniFile.h"

namespace {

// Hands out the first record of that name, which matters when a common section repeats one of the
// skin's own. Names are compared with case, and null means no such section. The pointer leads into
// Tables.Sections, so it holds only while that list stays unchanged.
const TsGeneralData *FindSection(const TsSkinTables &Tables, const std::wstring &Name) {
  for (const TsGeneralData &Data : Tables.Sections)
    if (Data.Name == Name) return &Data;
  return nullptr;
}

// Both names must match to the letter, so masks of internal skins are looked up in capitals, as
// the loader stores them. Null means that no mask was made for the key.
const TsMaskData *FindMask(const TsSkinTables &Tables, const std::wstring &Section,
                           const std::wstring &Property) {
  for (const TsMaskData &Mask : Tables.Masks)
    if (Mask.SectionName == Section && Mask.PropertyName == Property) return &Mask;
  return nullptr;
}

// A folder skin written into a temporary skin folder and read into fresh tables.
struct FolderSkin : ::testing::Test {
  TSkinFolder Folder;
  TsSkinTables Tables;
  TsSkinGlobals Globals;

  // Writes the option lines as the skin "Fixture", then runs the three loaders into Tables.
  // Pictures that the options name must be in Folder before the call. Ini and Source live only for
  // this call. Tables is not emptied first, so a test that loads repeatedly has to reset it.
  void Load(const std::vector<std::wstring> &Options, const std::vector<std::wstring> &Common = {}) {
    const std::wstring Path = Folder.AddSkin(L"Fixture", Options);
    const TMemIniFile Ini(Path + L"\\Options.dat");
    const TsSkinSource Source{&Ini, Path + L"\\", nullptr, Common, nullptr};
    LoadMasks(Source, Tables);
    LoadPatterns(Source, Tables);
    LoadSections(Source, Tables, Globals);
  }
  // Throws instead of returning null, so a missing section fails the test with a message and
  // callers can use the reference straight away.
  const TsGeneralData &Section(const std::wstring &Name) const {
    const TsGeneralData *Found = FindSection(Tables, Name);
    if (!Found) throw std::runtime_error("no section");
    return *Found;
  }
};

// One skin with a key of nearly every kind: numbers in decimal, $ and 0x notation, a system
// colour, a gradient, masks by rectangle and by file, and textures on both sides of the size
// limit.
TEST_F(FolderSkin, CompleteSkinFillsGlobalsSectionsMasksAndTextures) {
  // Stored with 8 bits per pixel, so the pf24bit expected below can only come from a conversion
  // while loading.
  Folder.AddFile(L"Fixture/master.bmp", BitmapFile(90, 48, pf8bit, 0x336699));
  Folder.AddFile(L"Fixture/frame.bmp", BitmapFile(18, 12, pf8bit, 0x204060));
  // The two textures differ by one pixel in width: 299 ends up among the masks, 300 among the
  // patterns.
  Folder.AddFile(L"Fixture/small.jpg", JpegFile(299, 300));
  Folder.AddFile(L"Fixture/large.jpg", JpegFile(300, 300));
  Load({L"[GLOBALINFO]",
        L"VERSION=4.5",
        L"AUTHOR=Someone",
        L"DESCRIPTION=A test skin",
        L"SHADOW1COLOR=$10",
        L"SHADOW1OFFSET=2",
        L"MASTERBITMAP=master.bmp",
        L"BOXCHECKED=# (0,0,45,15) (3,0)",
        L"COLOR=clBtnFace",
        L"[PANEL]",
        L"COLOR=-16777201",
        L"HOTCOLOR=-16777201",
        L"BEVEL=2",
        L"SHADOWCOLOR=255",
        L"FONTCOLOR=0x0000FF",
        L"TCLEFT=255",
        L"SHOWFOCUS=true",
        L"GRADIENTDATA=255;65280;100;0;0",
        L"BORDERSMASK=# (0,15,63,45) (3,1,4,0)",
        L"GLYPHMASK=Frame.BMP",
        L"PATTERN=small.jpg",
        L"HOTPATTERN=large.jpg",
        L"NOTE=no picture.bmp here"});

  EXPECT_EQ(Globals.Version, 4.5);
  EXPECT_EQ(Globals.Author, L"Someone");
  // "$10" is read as hexadecimal, hence 16.
  EXPECT_EQ(Globals.Shadow1Color, 16);
  EXPECT_EQ(Globals.Shadow1Offset, 2);
  // The skin has no SHADOW1BLUR key, and -1 stands for a value not given.
  EXPECT_EQ(Globals.Shadow1Blur, -1);

  ASSERT_TRUE(Tables.MasterBitmap);
  EXPECT_EQ(Tables.MasterBitmap->PixelFormat(), pf24bit);
  EXPECT_EQ(Tables.MasterBitmap->TransparentColor(), KeyColor);

  const TsGeneralData &Panel = Section(L"PANEL");
  // -16777201 is 0xFF00000F: the high byte marks a system colour and the low part, 15, is
  // COLOR_BTNFACE. COLOR and HOTCOLOR hold the same number here to show that only the first is
  // resolved.
  EXPECT_EQ(Panel.Color, static_cast<TColor>(GetSysColor(COLOR_BTNFACE))); // resolved to RGB
  EXPECT_EQ(Panel.HotColor, -16777201);                                    // kept as written
  EXPECT_EQ(Panel.Bevel, cbLoweredSoft);
  EXPECT_EQ(Panel.ShadowColor, 255);
  // Slot 0 comes from FONTCOLOR (0x0000FF is 255) and slot 1 from TCLEFT. The remaining three have
  // no key in the skin and stay at -1.
  EXPECT_EQ(Panel.FontColor, (std::array<std::int32_t, 5>{255, 255, -1, -1, -1}));
  EXPECT_TRUE(Panel.ShowFocus);
  // Five numbers make one gradient item, and the second of them, 65280, is its Color2.
  ASSERT_EQ(Panel.GradientArray.size(), 1u);
  EXPECT_EQ(Panel.GradientArray[0].Color2, 65280);
  EXPECT_TRUE(Panel.HotGradientArray.empty());
  EXPECT_EQ(Panel.FadingIterations, 5);
  EXPECT_EQ(Section(L"GLOBALINFO").Color, 0xFFFFFF); // a word that is no number counts as missing

  const TsMaskData *Border = FindMask(Tables, L"PANEL", L"BORDERSMASK");
  ASSERT_TRUE(Border);
  EXPECT_EQ((std::array{Border->R.Left, Border->R.Top, Border->R.Right, Border->R.Bottom}),
            (std::array{0, 15, 63, 45}));
  // The second pair of brackets, (3,1,4,0), gives image count, mask type, border width and stretch
  // mode in that order.
  EXPECT_EQ(
      (std::array<int, 4>{Border->ImageCount, Border->MaskType, Border->BorderWidth, Border->StretchMode}),
      (std::array<int, 4>{3, 1, 4, 0}));
  const TsMaskData *Check = FindMask(Tables, L"GLOBALINFO", L"BOXCHECKED");
  ASSERT_TRUE(Check);
  // BOXCHECKED writes only two numbers in its second brackets, so border width and stretch mode
  // show what is used when they are left out.
  EXPECT_EQ(Check->BorderWidth, 0);
  EXPECT_EQ(Check->StretchMode, 1); // the default side mode

  // The key says Frame.BMP while the file was written as frame.bmp, so the case of a picture's
  // name must not matter.
  const TsMaskData *Glyph = FindMask(Tables, L"PANEL", L"GLYPHMASK");
  ASSERT_TRUE(Glyph && Glyph->Bmp);
  EXPECT_EQ(Glyph->Bmp->PixelFormat(), pf24bit); // an 8-bit picture comes in converted
  // A mask given as a file name has no place for numbers: it gets three images and type 1, and its
  // rectangle spans the whole picture, 18 pixels wide.
  EXPECT_EQ((std::array<int, 2>{Glyph->ImageCount, Glyph->MaskType}), (std::array<int, 2>{3, 1}));
  EXPECT_EQ(Glyph->R.Right, 18);

  const TsMaskData *Small = FindMask(Tables, L"PANEL", L"PATTERN");
  ASSERT_TRUE(Small && Small->Bmp);
  EXPECT_EQ(Small->Bmp->Width(), 299);
  EXPECT_EQ(Small->ImageCount, 0);
  ASSERT_EQ(Tables.Patterns.size(), 1u);
  EXPECT_EQ(Tables.Patterns[0].PropertyName, L"HOTPATTERN");
  EXPECT_EQ(Tables.Patterns[0].Img->Width(), 300);
  // BOXCHECKED, BORDERSMASK, GLYPHMASK and the small PATTERN. NOTE mentions a .bmp in the middle
  // of its text and must not add a fifth.
  EXPECT_EQ(Tables.Masks.size(), 4u);
}

// LEAF takes what it lacks from MIDDLE, then from BASE. "?", -1 in TCLEFT and a word in place of a
// number all count as lacking, so the search goes on past them.
TEST_F(FolderSkin, KeysAreInheritedUpTheParentChain) {
  Load({L"[BASE]",
        L"TCLEFT=255",
        L"COLOR=$0000FF",
        L"SHADOWCOLOR=7",
        L"SHOWFOCUS=TRUE",
        L"FADINGITERATIONS=9",
        L"[MIDDLE]",
        L"PARENTCLASS=BASE",
        L"COLOR=?",
        L"FADINGITERATIONS=3",
        L"[LEAF]",
        L"PARENTCLASS=MIDDLE",
        L"TCLEFT=-1",
        L"SHOWFOCUS=?",
        L"FONTCOLOR=word",
        L"[SELF]",
        L"PARENTCLASS=SELF",
        L"[Cased]",
        L"PARENTCLASS=CASED",
        L"COLOR=5",
        L"[ALONE]",
        L"TCLEFT=-1"});
  const TsGeneralData &Leaf = Section(L"LEAF");
  EXPECT_EQ(Leaf.ParentClass, L"MIDDLE");
  EXPECT_EQ(Leaf.FontColor[1], 255);   // -1 counts as missing: BASE's value
  EXPECT_EQ(Leaf.Color, 0x0000FF);     // "?" in MIDDLE passes on to BASE
  EXPECT_EQ(Leaf.FadingIterations, 3); // the nearest parent wins
  EXPECT_TRUE(Leaf.ShowFocus);
  EXPECT_EQ(Leaf.FontColor[0], 0); // no number, no parent value: the default
  EXPECT_EQ(Leaf.ShadowColor, 0);  // the shadow colour is not inherited
  // Without a parent to ask, the written -1 is also the result.
  EXPECT_EQ(Section(L"ALONE").FontColor[1], -1);
  // A section that names itself as parent must end the search and give the default colour.
  EXPECT_EQ(Section(L"SELF").Color, 0xFFFFFF);
  // The section's own value is found before its parent matters. The lookup also shows that a
  // folder skin's section keeps its spelling, unlike the names of internal skins.
  EXPECT_EQ(Section(L"Cased").Color, 5);
}

// A and B name each other as parent, and C enters the loop from outside. Values inside the loop
// are still found: C gets HOTCOLOR=4 by way of A and then B. A key that no member has must end in
// the default instead of an endless search.
TEST_F(FolderSkin, LoopingParentChainTakesTheDefaults) {
  Load({L"[A]", L"PARENTCLASS=B", L"COLOR=3", L"[B]", L"PARENTCLASS=A", L"HOTCOLOR=4", L"[C]",
        L"PARENTCLASS=A"});
  EXPECT_EQ(Section(L"A").Color, 3);
  EXPECT_EQ(Section(L"A").HotColor, 4);
  EXPECT_EQ(Section(L"B").Color, 3);
  EXPECT_EQ(Section(L"C").HotColor, 4);
  EXPECT_EQ(Section(L"C").FontColor[1], -1); // nobody in the loop has it
}

// Texts that hold "#" without being a mask rectangle are passed over; the masks that the painters
// cannot draw are refused (see WhatCannotBeRead...).
TEST_F(FolderSkin, TextsThatAreNoMasksArePassedOver) {
  // Rectangle masks are made only when there is a master bitmap. Without this one the list would
  // be empty for the wrong reason.
  Folder.AddFile(L"Fixture/master.bmp", BitmapFile(90, 48, pf24bit, 0x336699));
  Load({L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp", L"[EDIT]", L"ALONE=#", L"TEXT=# marks a number",
        L"WORDS=# (0,0,x,9) (1,0)", L"NOTE=see frame.bmp for this", L"NOCOUNT=# (0,0,9,6) (0,-2)",
        L"KEPT=# (0,0,9,6) (3,1)"});
  std::vector<std::wstring> Kept;
  for (const TsMaskData &Mask : Tables.Masks)
    Kept.push_back(Mask.PropertyName);
  EXPECT_EQ(Kept, (std::vector<std::wstring>{L"NOCOUNT", L"KEPT"}));
  // NOCOUNT writes (0,-2): the count 0 is raised to 1 and the type -2 to 0, and the mask is kept.
  EXPECT_EQ(FindMask(Tables, L"EDIT", L"NOCOUNT")->ImageCount, 1); // counts below the least are raised
  EXPECT_EQ(FindMask(Tables, L"EDIT", L"NOCOUNT")->MaskType, 0);
  EXPECT_EQ(Section(L"EDIT").Color, 0xFFFFFF);
}

// The key is the same valid rectangle as in the complete skin. With no picture to cut it from, it
// is passed over without an error.
TEST_F(FolderSkin, WithoutAMasterBitmapNoRectangleMaskIsMade) {
  Load({L"[GLOBALINFO]", L"BOXCHECKED=# (0,0,45,15) (3,0)"});
  EXPECT_FALSE(Tables.MasterBitmap);
  EXPECT_TRUE(Tables.Masks.empty());
}

// Tells whether a caught exception is a Kind or derived from it, by throwing it again. Error must
// not be null, since rethrowing a null exception_ptr is undefined. Each instance has the same
// signature, so the table of cases can hold it as a plain function pointer.
template <typename Kind> bool IsOf(const std::exception_ptr &Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const Kind &) {
    return true;
  } catch (...) {
    return false;
  }
}

// The reason reaches the user inside the program's Russian message: it is Russian too, and names the
// skin's own key or file.
TEST_F(FolderSkin, WhatCannotBeReadRaisesItsKindWithAReasonInRussian) {
  Folder.AddFile(L"Fixture/master.bmp", BitmapFile(90, 48, pf24bit, 0x336699));
  // Twenty rows of 20 three-byte pixels take 1200 bytes, so a file cut to 100 bytes cannot hold
  // its pixels.
  Folder.AddFile(L"Fixture/cut.bmp", BitmapFile(20, 20, pf24bit, 0x0064C8).substr(0, 100));
  Folder.AddFile(L"Fixture/noise.jpg", std::string(400, 'x'));
  Folder.AddFile(L"Fixture/tiny.bmp", BitmapFile(6, 4, pf24bit, 0x336699));
  // A small file that claims 8192 × 8192 points, which would be about 200 million bytes at 24
  // bits. The expected reason quotes the claimed size, as it does for the JPEG below.
  Folder.AddFile(L"Fixture/bomb.bmp", RunLengthBitmapClaiming(8192, 8192));
  Folder.AddFile(L"Fixture/bomb.jpg", JpegClaiming(JpegFile(16, 16), 8192, 8192));
  // Writing a file inside it makes folder.bmp a directory, which has to be reported like a file
  // that is not there.
  Folder.AddFile(L"Fixture/folder.bmp/inside.txt", "x");
  // S0 has no parent and each later section names the one before it. S31 with its ancestors makes
  // exactly 32 sections and is accepted; S32 makes 33, so it is the one named in the expected
  // reason.
  std::vector<std::wstring> Chain{L"[S0]"};
  for (int i = 1; i <= 40; ++i)
    Chain.insert(Chain.end(), {L"[S" + std::to_wstring(i) + L"]", L"PARENTCLASS=S" + std::to_wstring(i - 1)});
  // Puts one mask key into EDIT of a skin that has a readable master bitmap, so that the rectangle
  // itself is the only thing to object to.
  const auto Masked = [](const wchar_t *Key) {
    return std::vector<std::wstring>{L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp", L"[EDIT]", Key};
  };
  struct Case {
    std::vector<std::wstring> Options;
    bool (*OfKind)(const std::exception_ptr &);
    std::wstring Reason;
  };
  const auto Conversion = &IsOf<EConvertError>;
  const auto Picture = &IsOf<EInvalidGraphic>;
  const auto Missing = &IsOf<EFOpenError>;
  // The kinds divide the causes: a value that cannot be used, a file that is no usable picture, a
  // file that is absent. OUTSIDE ends at 99 in a bitmap 90 wide. NARROW shares 8 pixels among
  // three images, where 9 are enough elsewhere in these tests; LOW is 5 high with type 1, where 6
  // are enough. In HOTGRADIENTDATA the first item is good, and the second still spoils the whole
  // key.
  const std::vector<Case> Cases = {
      {{L"[GLOBALINFO]", L"SHADOW1OFFSET=far"},
       Conversion,
       L"в разделе GLOBALINFO значение SHADOW1OFFSET «far» не целое число"},
      {{L"[PANEL]", L"GRADIENTDATA=255;x;100;0;0"},
       Conversion,
       L"в разделе PANEL градиент GRADIENTDATA записан с ошибкой"},
      {{L"[PANEL]", L"HOTGRADIENTDATA=255;0;100;0;0;1;2;y;0;0"},
       Conversion,
       L"в разделе PANEL градиент HOTGRADIENTDATA записан с ошибкой"},
      {{L"[GLOBALINFO]", L"MASTERBITMAP=cut.bmp"},
       Picture,
       L"в разделе GLOBALINFO значение MASTERBITMAP: файл «cut.bmp» не читается как рисунок"},
      {{L"[BUTTON]", L"BORDERSMASK=cut.bmp"},
       Picture,
       L"в разделе BUTTON значение BORDERSMASK: файл «cut.bmp» не читается как рисунок"},
      {{L"[FORM]", L"PATTERN=noise.jpg"},
       Picture,
       L"в разделе FORM значение PATTERN: файл «noise.jpg» не читается как рисунок"},
      {{L"[GLOBALINFO]", L"MASTERBITMAP=gone.bmp"},
       Missing,
       L"в разделе GLOBALINFO значение MASTERBITMAP: нет файла «gone.bmp»"},
      {{L"[BUTTON]", L"GLYPHMASK=folder.bmp"},
       Missing,
       L"в разделе BUTTON значение GLYPHMASK: нет файла «folder.bmp»"},
      {{L"[FORM]", L"HOTPATTERN=gone.jpeg"},
       Missing,
       L"в разделе FORM значение HOTPATTERN: нет файла «gone.jpeg»"},
      {{L"[BUTTON]", L"BORDERSMASK=bomb.bmp"},
       Picture,
       L"в разделе BUTTON значение BORDERSMASK: файл «bomb.bmp» не читается как рисунок: его 8192 × 8192 "
       L"точек "
       L"больше, чем скин может показать"},
      {{L"[FORM]", L"PATTERN=bomb.jpg"},
       Picture,
       L"в разделе FORM значение PATTERN: файл «bomb.jpg» не читается как рисунок: его 8192 × 8192 точек "
       L"больше, чем скин может показать"},
      {{L"[EDIT]", L"TINY=tiny.bmp"},
       Conversion,
       L"в разделе EDIT маска TINY «tiny.bmp» не помещается в рисунок скина или слишком мала"},
      {Masked(L"OUTSIDE=# (60,0,99,15) (1,0)"), Conversion,
       L"в разделе EDIT маска OUTSIDE «# (60,0,99,15) (1,0)» не помещается в рисунок скина или слишком мала"},
      {Masked(L"NEGATIVE=# (-3,0,30,15) (1,0)"), Conversion,
       L"в разделе EDIT маска NEGATIVE «# (-3,0,30,15) (1,0)» не помещается в рисунок скина или слишком "
       L"мала"},
      {Masked(L"NARROW=# (0,0,8,15) (3,0)"), Conversion,
       L"в разделе EDIT маска NARROW «# (0,0,8,15) (3,0)» не помещается в рисунок скина или слишком мала"},
      {Masked(L"LOW=# (0,0,9,5) (1,1)"), Conversion,
       L"в разделе EDIT маска LOW «# (0,0,9,5) (1,1)» не помещается в рисунок скина или слишком мала"},
      {Chain, Conversion, L"в разделе S32 цепочка PARENTCLASS длиннее 32 разделов"},
  };
  for (const Case &C : Cases) {
    // A load that fails may leave the tables partly filled, and Load adds to what is there, so
    // every case starts from empty ones. The picture files in Folder are shared by all cases.
    Tables = TsSkinTables();
    std::exception_ptr Error;
    std::wstring Reason;
    try {
      Load(C.Options);
    } catch (const Exception &E) {
      // Keeps the exception alive after the handler ends, with its real type, which OfKind needs.
      Error = std::current_exception();
      Reason = E.Message();
    }
    // Has to stop the test here: OfKind may not be given a null pointer. The last option line is
    // printed to tell which case it was.
    ASSERT_TRUE(Error) << C.Options.back();
    EXPECT_TRUE(C.OfKind(Error)) << C.Options.back();
    EXPECT_EQ(Reason, C.Reason);
  }
}

TEST_F(FolderSkin, CommonSectionsComeAfterTheSkinsOwnAndFallBackOnOneRecord) {
  Folder.AddFile(L"Fixture/master.bmp", BitmapFile(90, 48, pf24bit, 0x336699));
  Folder.AddFile(L"Fixture/small.jpg", JpegFile(20, 20));
  Load({L"[GLOBALINFO]", L"MASTERBITMAP=master.bmp", L"[PANEL]", L"COLOR=7", L"TCLEFT=9"},
       {L"[PANEL]", L"COLOR=8", L"[EXTRA]", L"PARENTCLASS=panel", L"FONTCOLOR=0x1F", L"TCTOP=-1",
        L"BORDERSMASK=#(0,0,9,6)(3,1)", L"PATTERN=small.jpg", L"[ORPHAN]", L"SHOWFOCUS=?"});
  // GLOBALINFO and PANEL from the skin, then PANEL, EXTRA and ORPHAN from the common lines. The
  // repeated PANEL is neither merged nor dropped.
  ASSERT_EQ(Tables.Sections.size(), 5u);
  EXPECT_EQ(Tables.Sections[2].Name, L"PANEL");
  // "-1" is the text stored for a section without PARENTCLASS.
  EXPECT_EQ(Tables.Sections[2].ParentClass, L"-1");
  EXPECT_EQ(Tables.Sections[1].Color, 7); // the skin's own comes first
  const TsGeneralData &Extra = Section(L"EXTRA");
  EXPECT_EQ(Extra.ParentClass, L"PANEL");
  EXPECT_EQ(Extra.Color, 7); // the first record of the parent's name
  EXPECT_EQ(Extra.FontColor[0], 31);
  // TCLEFT=9 is inherited from the skin's own PANEL, whereas TCTOP=-1 counts as missing and PANEL
  // has none either, so slot 2 stays at -1.
  EXPECT_EQ(Extra.FontColor[1], 9);
  EXPECT_EQ(Extra.FontColor[2], -1);
  EXPECT_FALSE(Section(L"ORPHAN").ShowFocus);
  // The common mask is cut from the skin's own master bitmap, and its text is accepted without
  // spaces between the brackets.
  EXPECT_TRUE(FindMask(Tables, L"EXTRA", L"BORDERSMASK"));
  ASSERT_EQ(Tables.Patterns.size(), 1u); // a common texture is a pattern whatever its size
  EXPECT_EQ(Tables.Patterns[0].SectionName, L"EXTRA");
}

// ----- Internal skins --------------------------------------------------------------------------------------

struct StoredSkin : ::testing::Test {
  TsStoredSkin Skin;
  TsSkinTables Tables;
  TsSkinGlobals Globals;

  // Same order of loaders as for folder skins, but the source has no ini file and no path, only
  // the pointer to Skin. Fill Skin before calling.
  void Load() {
    const TsSkinSource Source{nullptr, L"", &Skin, {}, nullptr};
    LoadMasks(Source, Tables);
    LoadPatterns(Source, Tables);
    LoadSections(Source, Tables, Globals);
  }
  // Adds an image to Skin and returns it, so that the caller can still set a picture or a border
  // width. The section name is in small letters on purpose: the tables must show it in capitals.
  TsSkinImage &AddImage(const wchar_t *Property, TRect R, int ImageCount, int MaskType) {
    TsSkinImage &Image = Skin.Images.Add();
    Image.SectionName = L"panel";
    Image.PropertyName = Property;
    std::tie(Image.Left, Image.Top, Image.Right, Image.Bottom) = std::tuple(R.Left, R.Top, R.Right, R.Bottom);
    Image.ImageCount = ImageCount;
    Image.MaskType = MaskType;
    return Image;
  }
};

// Unlike folder skins, an internal skin raises no error for a mask that cannot be drawn: the entry
// is skipped and the rest are read.
TEST_F(StoredSkin, ImagesBecomeMasksAndUnusableOnesAreLeftOut) {
  Skin.SetMasterBitmap(TBitmap(90, 48, pf8bit));
  TBitmap Own(18, 12, pf8bit);
  // Its rectangle is empty and its count is 0, so the 3 images, type 1 and width 18 expected below
  // must come from having its own picture.
  AddImage(L"OWN", {}, 0, 0).SetImage(Own);
  AddImage(L"BorderMask", {0, 0, 63, 48}, 3, 1).BorderWidth = 5;
  // From here on each entry has one flaw: a right edge of 93 in a bitmap 90 wide, a height of 2, a
  // negative count, a negative type, and neither picture nor rectangle. Negative numbers are not
  // raised here as they are for folder skins.
  AddImage(L"OUTSIDE", {60, 0, 93, 12}, 1, 0);
  AddImage(L"SMALL", {0, 0, 9, 2}, 3, 0);
  AddImage(L"NOIMAGES", {0, 0, 9, 6}, -1, 0);
  AddImage(L"BADTYPE", {0, 0, 9, 6}, 1, -1);
  AddImage(L"EMPTY", {}, 0, 0);
  Load();
  ASSERT_EQ(Tables.Masks.size(), 2u);
  const TsMaskData &Own24 = Tables.Masks[0];
  EXPECT_EQ(Own24.SectionName, L"PANEL");
  EXPECT_EQ(Own24.Bmp->PixelFormat(), pf24bit);
  EXPECT_EQ((std::array<int, 2>{Own24.ImageCount, Own24.MaskType}), (std::array<int, 2>{3, 1}));
  EXPECT_EQ(Own24.R.Right, 18);
  EXPECT_EQ(Tables.Masks[1].PropertyName, L"BORDERMASK");
  EXPECT_EQ(Tables.Masks[1].BorderWidth, 5);
  EXPECT_EQ(Tables.MasterBitmap->PixelFormat(), pf24bit);
}

TEST_F(StoredSkin, SmallTexturesBecomeMasksAndLargeOnesPatterns) {
  for (auto [Name, Width, Height] : {std::tuple{L"PATTERN", 200, 200}, {L"HOTPATTERN", 400, 300}}) {
    TsSkinPattern &Pattern = Skin.Patterns.Add();
    Pattern.SectionName = L"form";
    Pattern.PropertyName = Name;
    TJPEGImage Picture;
    const std::string Bytes = JpegFile(Width, Height);
    // The span only views Bytes, so the picture has to be loaded while the string is alive.
    Picture.LoadFromBytes(std::span(reinterpret_cast<const uint8_t *>(Bytes.data()), Bytes.size()));
    // Picture is gone at the end of this pass and Load runs after the loop, so the pattern has to
    // keep a copy of its own.
    Pattern.SetImage(Picture);
  }
  Load();
  ASSERT_EQ(Tables.Masks.size(), 1u);
  EXPECT_EQ(Tables.Masks[0].PropertyName, L"PATTERN");
  ASSERT_EQ(Tables.Patterns.size(), 1u);
  EXPECT_EQ(Tables.Patterns[0].SectionName, L"FORM");
  EXPECT_EQ(Tables.Patterns[0].Img->Width(), 400);
}

// The fields of an item are copied in a fixed order: gradient, fading iterations, font colours,
// hot font colours, then BorderColor2. A number that cannot be read leaves the later fields of
// that item at their initial values, while the following items are still read.
TEST_F(StoredSkin, SectionsAreCopiedAndAMalformedNumberEndsOnlyItsItem) {
  Skin.Version = 4.5;
  Skin.Shadow1Blur = 3;
  const struct {
    const wchar_t *Name, *Font, *Gradient;
  } Items[] = {{L"Five", L"0 255 -1 -1 -1", L"N/A"},
               {L"Four", L"0 255 -1 -1", L" "},
               {L"BadGradient", L"0 -1 -1 -1 -1", L"1;2;x;0;0"},
               {L"BadFont", L"0 red -1 -1 -1", L"1;2;100;0;0"}};
  for (const auto &Item : Items) {
    TsSkinGeneral &General = Skin.GeneralData.Add();
    General.SectionName = Item.Name;
    General.Color = clBtnFace; // stored colours are taken as they are
    General.FontColor = Item.Font;
    // The same text as FontColor, so a bad font shows whether copying went on to the next field.
    General.HotFontColor = Item.Font;
    General.GradientData = Item.Gradient;
    General.FadingIterations = 4;
    General.BorderColor2 = 6;
  }
  Load();
  EXPECT_EQ(Globals.Version, 4.5);
  EXPECT_EQ(Globals.Shadow1Blur, 3);
  ASSERT_EQ(Tables.Sections.size(), 4u);
  EXPECT_EQ(Tables.Sections[0].Color, clBtnFace);
  EXPECT_EQ(Tables.Sections[0].FontColor, (std::array<std::int32_t, 5>{0, 255, -1, -1, -1}));
  // The text has four numbers instead of five, so only the first is used and the other slots
  // become -1, even though the second number was 255.
  EXPECT_EQ(Tables.Sections[1].FontColor, (std::array<std::int32_t, 5>{0, -1, -1, -1, -1}));
  EXPECT_TRUE(Tables.Sections[1].GradientArray.empty());
  EXPECT_EQ(Tables.Sections[1].BorderColor2, 6);
  const TsGeneralData &BadGradient = Tables.Sections[2];
  // The text itself is kept although it cannot be turned into gradient items.
  EXPECT_EQ(BadGradient.GradientData, L"1;2;x;0;0");
  EXPECT_EQ(BadGradient.FadingIterations, 0); // copied after the gradient: never reached
  const TsGeneralData &BadFont = Tables.Sections[3];
  EXPECT_EQ(BadFont.FadingIterations, 4);
  // Zeros, not -1: the bad FontColor ended the item before this field was touched, whereas the
  // fading iterations above had already been copied.
  EXPECT_EQ(BadFont.HotFontColor, (std::array<std::int32_t, 5>{}));
  EXPECT_EQ(BadFont.BorderColor2, 0);
}

// With neither an ini file nor a stored skin in the source, the loaders leave the tables as they
// are: the record put in beforehand stays, and the common section EXTRA is not added.
TEST_F(StoredSkin, SkinOfNoNameReadsNothing) {
  Tables.Sections.emplace_back().Name = L"KEPT";
  const TsSkinSource Nothing{nullptr, L"", nullptr, {L"[EXTRA]"}, nullptr};
  LoadMasks(Nothing, Tables);
  LoadSections(Nothing, Tables, Globals);
  ASSERT_EQ(Tables.Sections.size(), 1u);
  EXPECT_EQ(Tables.Sections[0].Name, L"KEPT");
}

TEST(StoredSkinPictures, AssigningThePicturesCopiesThem) {
  TsStoredSkin Skin;
  {
    TBitmap Master(12, 6, pf8bit);
    Skin.SetMasterBitmap(Master);
    // Changing the bitmap after handing it over, and then destroying it, must not reach the skin's
    // copy.
    Master.SetSize(1, 1);
  }
  EXPECT_EQ(Skin.MasterBitmap().Width(), 12);
  // The copy keeps its 8-bit format; the conversion to 24 bits belongs to loading.
  EXPECT_EQ(Skin.MasterBitmap().PixelFormat(), pf8bit);
  TsSkinImage Image;
  {
    TBitmap Picture(9, 6, pf24bit);
    Image.SetImage(Picture);
  }
  EXPECT_EQ(Image.Image().Width(), 9);
  TsStoredSkins Skins;
  Skins.Add().Name = L"Alpha";
  Skins.Add().Name = L"alpha";
  // Names of stored skins are compared with case: "alpha" is found behind "Alpha", and a spelling
  // that matches neither gives -1.
  EXPECT_EQ(Skins.IndexOf(L"alpha"), 1);
  EXPECT_EQ(Skins.IndexOf(L"ALPHA"), -1);
}

} // namespace
