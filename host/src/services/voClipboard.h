// Supports primitives, transferables and the in-process clipboard service.
#ifndef HOST_SRC_SERVICES_VOCLIPBOARD_H
#define HOST_SRC_SERVICES_VOCLIPBOARD_H

#include <map>
#include <vector>

#include "host/voIClipboard.h"
#include "host/voSupportsImpl.h"

// Holds flavoured data for transfer and keeps copies of it per clipboard. A caller lists flavours
// on a voTransferable and sets their data, and voClipboard::SetData then stores the filled ones as
// Items under a board number. GetData goes the other way, filling the flavours that the given
// transferable lists.
class voTransferable final : public voSupportsImpl<voTransferable, voITransferable> {
 public:
  static const voCID& CID();
  voresult AddDataFlavor(const char* flavor) override;
  voresult RemoveDataFlavor(const char* flavor) override;
  voresult GetFlavorsWithData(std::vector<std::string>& flavors) override;
  voresult GetFlavors(std::vector<std::string>& flavors) override;
  voresult GetTransferData(const char* flavor, voISupports** data, uint32_t* length) override;
  voresult GetFirstTransferData(char** flavor, voISupports** data, uint32_t* length) override;
  voresult SetTransferData(const char* flavor, voISupports* data, uint32_t length) override;

  struct Item {
    std::string flavor;
    voCOMPtr<voISupports> data;
    // Given by the caller and not worked out from the data; SetTransferData keeps it at 0 when
    // data is null.
    uint32_t length = 0;
  };
  const std::vector<Item>& Items() const { return items_; }

 private:
  Item* Find(const char* flavor);
  // Holds each flavour once, in the order added, which decides what GetFirstTransferData returns.
  std::vector<Item> items_;
};

class voClipboard final : public voSupportsImpl<voClipboard, voIClipboard> {
 public:
  static const voCID& CID();
  voresult SetData(voITransferable* transferable, voISupports* owner, int32_t which) override;
  voresult GetData(voITransferable* transferable, int32_t which) override;
  voresult EmptyClipboard(int32_t which) override;
  voresult HasDataMatchingFlavors(const char* flavor, int32_t which, bool* result) override;

 private:
  // Per clipboard: flavour to (data, length). The data objects are copied
  // so later changes by the giver do not show.
  std::map<int32_t, std::vector<voTransferable::Item>> boards_;
};

#endif
