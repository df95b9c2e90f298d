/*
 * Moves typed data between callers and an in-process clipboard. A transferable is a list of
 * flavours, each with an optional data object and a length; a caller fills one and passes it to
 * SetData, or lists the flavours it wants and passes it to GetData. The clipboard keeps one item
 * list per board number. String data is copied both on the way in and on the way out, so neither
 * side can change what the other holds.
 */
#include "voClipboard.h"

#include <algorithm>

#include "host/voSupportsImpl.h"

namespace {

class voSupportsWString final : public voSupportsImpl<voSupportsWString, voISupportsWString> {
 public:
  explicit voSupportsWString(const voString& data) : data_(data) {}
  voresult GetData(voString& result) override {
    result = data_;
    return VO_OK;
  }
  voresult SetData(const voString& data) override {
    data_ = data;
    return VO_OK;
  }
  voresult ToString(PRUnichar** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = VO_CopyToHostUCS2(data_);
    return *result ? VO_OK : VO_ERROR_OUT_OF_MEMORY;
  }

 private:
  voString data_;
};

class voSupportsCString final : public voSupportsImpl<voSupportsCString, voISupportsCString> {
 public:
  explicit voSupportsCString(const voCString& data) : data_(data) {}
  voresult GetData(voCString& result) override {
    result = data_;
    return VO_OK;
  }
  voresult SetData(const voCString& data) override {
    data_ = data;
    return VO_OK;
  }

 private:
  voCString data_;
};

// A private copy of clipboard data of the known kinds; other objects are
// shared as they are.
voCOMPtr<voISupports> CopyData(voISupports* data) {
  // The wide interface is asked first, so an object that answers both string interfaces is copied
  // as a wide string.
  if (auto w = VO_Query<voISupportsWString>(data)) {
    voString s;
    w->GetData(s);
    return voCOMPtr<voISupports>(VO_NewSupportsWString(s).get());
  }
  if (auto c = VO_Query<voISupportsCString>(data)) {
    voCString s;
    c->GetData(s);
    return voCOMPtr<voISupports>(VO_NewSupportsCString(s).get());
  }
  // No copy is made here, so later changes to such an object show on the clipboard and in what
  // readers get.
  return voCOMPtr<voISupports>(data);
}

}  // namespace

voCOMPtr<voISupportsWString> VO_NewSupportsWString(const voString& data) {
  return voCOMPtr<voISupportsWString>(new voSupportsWString(data));
}

voCOMPtr<voISupportsCString> VO_NewSupportsCString(const voCString& data) {
  return voCOMPtr<voISupportsCString>(new voSupportsCString(data));
}

const voCID& voTransferable::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2003}");
  return kCID;
}

// Matches the flavour text exactly, case included. The pointer leads into items_ and must not be
// kept across a call that adds or removes a flavour.
voTransferable::Item* voTransferable::Find(const char* flavor) {
  for (auto& i : items_)
    if (i.flavor == flavor) return &i;
  return nullptr;
}

voresult voTransferable::AddDataFlavor(const char* flavor) {
  if (!flavor) return VO_ERROR_NULL_POINTER;
  // Adding a flavour twice succeeds and keeps the data already set for it.
  if (Find(flavor)) return VO_OK;
  Item i;
  i.flavor = flavor;
  items_.push_back(std::move(i));
  return VO_OK;
}

voresult voTransferable::RemoveDataFlavor(const char* flavor) {
  if (!flavor) return VO_ERROR_NULL_POINTER;
  auto it =
      std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.flavor == flavor; });
  // Unlike a repeated add, removing a flavour that is not listed is a failure.
  if (it == items_.end()) return VO_ERROR_FAILURE;
  items_.erase(it);
  return VO_OK;
}

// Lists only the flavours that hold a data object; GetFlavors also lists those added but not yet
// filled.
voresult voTransferable::GetFlavorsWithData(std::vector<std::string>& flavors) {
  flavors.clear();
  for (const auto& i : items_)
    if (i.data) flavors.push_back(i.flavor);
  return VO_OK;
}

voresult voTransferable::GetFlavors(std::vector<std::string>& flavors) {
  flavors.clear();
  for (const auto& i : items_) flavors.push_back(i.flavor);
  return VO_OK;
}

voresult voTransferable::GetTransferData(const char* flavor, voISupports** data, uint32_t* length) {
  if (!flavor || !data || !length) return VO_ERROR_NULL_POINTER;
  *data = nullptr;
  *length = 0;
  Item* i = Find(flavor);
  // An unlisted flavour and a listed one without data give the same error, with the outputs
  // already cleared to null and 0.
  if (!i || !i->data) return VO_ERROR_FAILURE;
  *length = i->length;
  return VO_HandOut(i->data.get(), data);
}

voresult voTransferable::GetFirstTransferData(char** flavor, voISupports** data, uint32_t* length) {
  if (!flavor || !data || !length) return VO_ERROR_NULL_POINTER;
  *flavor = nullptr;
  *data = nullptr;
  *length = 0;
  // "First" means the order in which flavours were added, passing over those without data.
  for (const auto& i : items_) {
    if (!i.data) continue;
    *flavor = VO_CopyToHost(i.flavor);
    *length = i.length;
    return VO_HandOut(i.data.get(), data);
  }
  return VO_ERROR_FAILURE;
}

voresult voTransferable::SetTransferData(const char* flavor, voISupports* data, uint32_t length) {
  if (!flavor) return VO_ERROR_NULL_POINTER;
  // Makes sure the entry exists, so the Find below cannot return null; the result is ignored
  // because a flavour already present is fine.
  AddDataFlavor(flavor);
  Item* i = Find(flavor);
  i->data = data;
  // Null data empties the entry but leaves the flavour listed, and the length is forced to 0 to
  // match.
  i->length = data ? length : 0;
  return VO_OK;
}

// The new object is handed over with one reference, which the caller owns.
voresult VO_NewTransferable(voITransferable** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = new voTransferable();
  (*result)->AddRef();
  return VO_OK;
}

const voCID& voClipboard::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2004}");
  return kCID;
}

namespace {

bool ValidBoard(int32_t which) {
  return which == voIClipboard::kSelectionClipboard || which == voIClipboard::kGlobalClipboard;
}

}  // namespace

voresult voClipboard::SetData(voITransferable* transferable, voISupports*, int32_t which) {
  if (!transferable) return VO_ERROR_NULL_POINTER;
  if (!ValidBoard(which)) return VO_ERROR_INVALID_ARG;
  // The new contents are gathered here first, and the board is replaced only once the list is
  // complete.
  std::vector<voTransferable::Item> stored;
  voITransferable* t = transferable;
  std::vector<std::string> flavors;
  t->GetFlavorsWithData(flavors);
  for (const auto& f : flavors) {
    voCOMPtr<voISupports> data;
    uint32_t length = 0;
    // A flavour whose data cannot be fetched is left out; the others are still stored.
    if (VO_FAILED(t->GetTransferData(f.c_str(), data.OutParam(), &length))) continue;
    voTransferable::Item item;
    item.flavor = f;
    item.data = CopyData(data.get());
    item.length = length;
    stored.push_back(std::move(item));
  }
  // Replaces the whole board, with no merging: a transferable without data leaves the board with
  // an empty list.
  boards_[which] = std::move(stored);
  return VO_OK;
}

voresult voClipboard::GetData(voITransferable* transferable, int32_t which) {
  if (!transferable) return VO_ERROR_NULL_POINTER;
  if (!ValidBoard(which)) return VO_ERROR_INVALID_ARG;
  auto board = boards_.find(which);
  // A board with nothing stored is not an error; the transferable comes back unchanged.
  if (board == boards_.end()) return VO_OK;
  std::vector<std::string> wanted;
  // This list is a copy, so SetTransferData can change the transferable during the loop.
  transferable->GetFlavors(wanted);
  for (const auto& f : wanted) {
    for (const auto& item : board->second) {
      if (item.flavor == f) {
        // Only flavours found on the board are set; a wanted flavour that is absent keeps whatever
        // data the transferable already had.
        transferable->SetTransferData(f.c_str(), CopyData(item.data.get()).get(), item.length);
        break;
      }
    }
  }
  return VO_OK;
}

voresult voClipboard::EmptyClipboard(int32_t which) {
  if (!ValidBoard(which)) return VO_ERROR_INVALID_ARG;
  boards_.erase(which);
  return VO_OK;
}

// Tests a single flavour. The board number is not checked against the known ones: one with no
// entry gives false with VO_OK.
voresult voClipboard::HasDataMatchingFlavors(const char* flavor, int32_t which, bool* result) {
  if (!flavor || !result) return VO_ERROR_NULL_POINTER;
  *result = false;
  auto board = boards_.find(which);
  if (board == boards_.end()) return VO_OK;
  for (const auto& item : board->second)
    if (item.flavor == flavor) *result = true;
  return VO_OK;
}
