// Small COM fakes of the shell's interfaces, for the paths a test must not take on real items
// (verbs that delete, open or show modal windows) and for what this shell does not offer
// (IShellDetails). Each fake counts its references, so a test can check they all come back.
#pragma once
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "skin/shell/qzShellFolder.h"

// Reference counting and QueryInterface for a fake of `Main` (and of `Base`, which it derives
// from); created with one reference, which the test's com_ptr holds.
template <typename Main, typename Base = Main> class TFakeUnknown : public Main {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override {
    *object = nullptr;
    if (iid == IID_IUnknown || iid == __uuidof(Main) || iid == __uuidof(Base))
      *object = static_cast<Main *>(this);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --References;
    if (!left) delete this;
    return left;
  }
  ULONG References = 1;

protected:
  virtual ~TFakeUnknown() = default;
};

// Another reference to a fake, as one of its interfaces.
template <typename I, typename T> com_ptr<I> Share(const com_ptr<T> &fake) {
  fake->AddRef();
  return com_ptr<I>(fake.get());
}

// A folder that answers only what a test sets up; everything else fails as a refusing folder does.
class TFakeShellFolder : public TFakeUnknown<IShellFolder> {
public:
  // Display names by SHGDN flags.
  std::map<DWORD, STRRET> Names;
  // Attributes every item has.
  ULONG ItemAttributes = 0;
  // What binding, UI objects and view objects give, by interface; none when not set.
  struct TGuidOrder {
    bool operator()(const GUID &a, const GUID &b) const { return memcmp(&a, &b, sizeof a) < 0; }
  };
  std::map<GUID, IUnknown *, TGuidOrder> Objects;
  bool BindAnswers = true;
  bool UIObjectAnswers = true;

  ~TFakeShellFolder() override {
    for (auto &[iid, object] : Objects)
      object->Release();
  }
  void Offer(REFIID iid, IUnknown *object) { Objects[iid] = object; }

  HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx *, LPWSTR, ULONG *, PIDLIST_RELATIVE *,
                                             ULONG *) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList **list) override {
    *list = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx *, REFIID iid, void **object) override {
    return BindAnswers ? Give(iid, object) : (*object = nullptr, E_FAIL);
  }
  HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx *, REFIID, void **object) override {
    *object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void **object) override {
    *object = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF *attributes) override {
    *attributes &= ItemAttributes;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, PCUITEMID_CHILD_ARRAY, REFIID iid, UINT *,
                                          void **object) override {
    return UIObjectAnswers ? Give(iid, object) : (*object = nullptr, E_FAIL);
  }
  HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF flags, STRRET *name) override {
    const auto found = Names.find(flags);
    if (found == Names.end()) return E_FAIL;
    *name = found->second;
    if (name->uType == STRRET_WSTR) name->pOleStr = CopyText(found->second.pOleStr);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD *) override {
    return E_NOTIMPL;
  }

  static LPWSTR CopyText(LPCWSTR text) {
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    auto *copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    memcpy(copy, text, bytes);
    return copy;
  }

private:
  HRESULT Give(REFIID iid, void **object) {
    const auto found = Objects.find(iid);
    if (found == Objects.end()) return (*object = nullptr, E_NOINTERFACE);
    return found->second->QueryInterface(iid, object);
  }
};

// STRRET records of the three kinds; the wide text is kept by the fake and copied when handed out.
inline STRRET WideName(const wchar_t *text) {
  STRRET name{STRRET_WSTR};
  name.pOleStr = const_cast<LPWSTR>(text);
  return name;
}
inline STRRET AnsiName(const char *text) {
  STRRET name{STRRET_CSTR};
  strncpy(name.cStr, text, MAX_PATH - 1);
  return name;
}
inline STRRET OffsetName(UINT offset) {
  STRRET name{STRRET_OFFSET};
  name.uOffset = offset;
  return name;
}

// Column texts by column number, each a STRRET as a folder's details give them.
class TFakeShellDetails : public TFakeUnknown<IShellDetails> {
public:
  std::map<UINT, STRRET> Columns;
  HRESULT STDMETHODCALLTYPE GetDetailsOf(PCUITEMID_CHILD, UINT column, SHELLDETAILS *details) override {
    const auto found = Columns.find(column);
    if (found == Columns.end()) return E_FAIL;
    details->fmt = LVCFMT_LEFT;
    details->cxChar = 10;
    details->str = found->second;
    if (details->str.uType == STRRET_WSTR)
      details->str.pOleStr = TFakeShellFolder::CopyText(found->second.pOleStr);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ColumnClick(UINT) override { return E_NOTIMPL; }
};

// A context menu with the given verbs, numbered from the first command it is given; it records
// each invocation and answers with `InvokeResult`.
class TFakeContextMenu : public TFakeUnknown<IContextMenu2, IContextMenu> {
public:
  std::vector<std::string> Verbs;
  HRESULT InvokeResult = S_OK;
  std::function<void(const CMINVOKECOMMANDINFO &)> OnInvoke;
  std::vector<CMINVOKECOMMANDINFO> Invoked;
  std::vector<std::string> InvokedVerbs;

  // Items the menu measures and draws itself, as some shell extensions do theirs.
  bool OwnerDrawn = false;
  HMENU Filled = nullptr;
  // The menu messages handed to the menu while it is shown, and what they carried.
  std::vector<UINT> MenuMessages;
  HMENU PoppedUp = nullptr;
  std::set<UINT> MeasuredItems;

  HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT first, UINT, UINT) override {
    Filled = menu;
    for (size_t i = 0; i < Verbs.size(); ++i) {
      const std::wstring caption(Verbs[i].begin(), Verbs[i].end());
      InsertMenuW(menu, index + static_cast<UINT>(i), MF_BYPOSITION | (OwnerDrawn ? MF_OWNERDRAW : MF_STRING),
                  first + i, OwnerDrawn ? nullptr : caption.c_str());
    }
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, Verbs.size());
  }
  HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO *info) override {
    Invoked.push_back(*info);
    InvokedVerbs.push_back(IS_INTRESOURCE(info->lpVerb) ? Verbs.at(LOWORD(info->lpVerb)) : info->lpVerb);
    if (OnInvoke) OnInvoke(*info);
    return InvokeResult;
  }
  HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR command, UINT type, UINT *, LPSTR name,
                                             UINT size) override {
    if (type != GCS_VERBA || command >= Verbs.size()) return E_INVALIDARG;
    strncpy(name, Verbs[command].c_str(), size);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HandleMenuMsg(UINT message, WPARAM wParam, LPARAM lParam) override {
    MenuMessages.push_back(message);
    if (message == WM_INITMENUPOPUP) PoppedUp = reinterpret_cast<HMENU>(wParam);
    if (message == WM_MEASUREITEM) {
      auto *item = reinterpret_cast<MEASUREITEMSTRUCT *>(lParam);
      MeasuredItems.insert(item->itemID);
      item->itemWidth = 120;
      item->itemHeight = 18;
    }
    return S_OK;
  }
};

// The command a verb of the fake menu has, numbered from 1 as QueryContextMenu numbered it.
inline UINT CommandOf(const TFakeContextMenu &menu, const std::string &verb) {
  return static_cast<UINT>(std::find(menu.Verbs.begin(), menu.Verbs.end(), verb) - menu.Verbs.begin()) + 1;
}
