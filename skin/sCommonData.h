// The skin data that every skinned control and every form's skin provider owns as its SkinData: which
// section of which skin manager paints it, the cached bitmap of its face and the flags that decide when
// that face is rebuilt, and the control's half of the skin command protocol. It has no virtual
// operations: the controls call its handlers as plain methods from their window procedures.
#pragma once

#include "skin/sConst.h"
#include "ui/Message.h"

#include <memory>
#include <string>

class TBitmap;
class TControl;
class TObject;
class TsSkinManager;
class TWinControl;

// The kind codes whose controls never take the mouse-over state.
bool IsNoHoverKind(int Kind);
// The section a control of that kind is painted from when its layout names none; empty for the kinds
// that take the class name of their owner.
std::wstring DefaultSectionOfKind(int Kind);

class TsCommonData {
public:
  // With CreateCache the face bitmap exists from the start; otherwise PrepareCacheBitmap makes it.
  TsCommonData(TObject *Owner, bool CreateCache);
  ~TsCommonData();
  TsCommonData(const TsCommonData &) = delete;
  TsCommonData &operator=(const TsCommonData &) = delete;

  bool Updating = false;
  int BorderIndex = -1;
  int SkinIndex = -1;
  TControl *AnimatedChild = nullptr;
  bool RepaintRequested = false;
  bool BGChanged = true;
  bool PartlyHidden = true;
  bool ClientPainting = false;
  TControl *OwnerControl = nullptr;
  TObject *OwnerObject = nullptr;
  std::unique_ptr<TBitmap> CacheBitmap;
  int ControlKind = 0;
  bool HasFocus = false;
  bool MouseAbove = false;

  const std::wstring &SkinSection() const { return FSkinSection; }
  void SetSkinSection(const std::wstring &Value);
  // The own manager when one is set, else the default manager, else nil.
  TsSkinManager *SkinManager() const;
  void SetSkinManager(TsSkinManager *Value);
  // The manager set for this owner alone, nil when it follows the default.
  TsSkinManager *OwnManager() const { return FOwnManager; }
  bool CustomColor() const { return FCustomColor; }
  void SetCustomColor(bool Value);
  bool CustomFont() const { return FCustomFont; }
  void SetCustomFont(bool Value);

  // Called from the owner's AfterConstruction and Loaded.
  void Loaded();
  void SetDefaultSection();
  void UpdateIndexes();

  // CheckActive also asks that the manager's skin is active.
  bool IsSkinned(bool CheckActive = false) const;
  bool IsUpdating() const;
  void BeginUpdate() { Updating = true; }
  void EndUpdate() { Updating = false; }
  void SetUpdating(bool Value) { Updating = Value; }
  // Marks the face for rebuilding and invalidates a usable owner control.
  void Invalidate();
  void PrepareCacheBitmap();
  // Whether painters show the hot state: focused, or under the mouse for kinds that take it.
  bool ControlIsActive() const;
  bool IsTransparent() const;
  // Whether the face must be built on a copy of the parent's face.
  bool ParentBackgroundNeeded() const;
  bool ParentHasComplexBackground() const;
  // The parent's answer to the background query, cleared when it gives none.
  TsCacheInfo GetParentCacheInfo() const;

  // True when the message was a skin command that this answered.
  bool HandleSkinCommand(TMessage &Message);
  // True when the message must go no further down the owner's chain.
  bool CommonWndProc(TMessage &Message);

private:
  void ReindexAndNotifyOwner();
  void AdoptSectionColors();
  void AnswerColor();
  void ForgetSkin();
  void TakeRefresh();
  void ParentChanged(WORD Parameter);
  void SizeChanged();
  bool OwnsCommand(const TMessage &Message) const;

  std::wstring FSkinSection;
  bool FCustomFont = false;
  bool FCustomColor = false;
  TsSkinManager *FOwnManager = nullptr;
};

// Copies the control's face from its cache to DC without painting over the children that paint
// themselves there (opaque and windowless ones). Offsets.Left and Top give the source point in the
// cache, Right and Bottom shift the children's rectangles.
void CopyCacheExcludingChildren(TWinControl *Control, const TsCommonData &SkinData, const TRect &Offsets,
                                const TRect &Dest, HDC DC, bool FillCorners);
