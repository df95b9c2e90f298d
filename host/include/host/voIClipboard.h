// The clipboard and the transferables that carry data in several flavours.
#ifndef HOST_VOICLIPBOARD_H
#define HOST_VOICLIPBOARD_H

#include <string>
#include <vector>

#include "host/voISupportsPrimitives.h"

#define VO_CLIPBOARD_CONTRACTID "@orva-host.org/widget/clipboard;1"
#define VO_TRANSFERABLE_CONTRACTID "@orva-host.org/widget/transferable;1"

// Flavours: UCS-2 text and markup travel as voISupportsWString, with a
// length in bytes (two per character).
#define VO_FLAVOR_UNICODE "text/unicode"
#define VO_FLAVOR_HTML "text/html"
#define VO_FLAVOR_TEXT "text/plain"

class voITransferable : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a07-3b1d-4c2e-9f4a-6d8b2c0e1007}")
  // Flavours in the order added; the first is the most wanted.
  virtual voresult AddDataFlavor(const char* flavor) = 0;
  virtual voresult RemoveDataFlavor(const char* flavor) = 0;
  // Flavours that hold data, in the order added.
  virtual voresult GetFlavorsWithData(std::vector<std::string>& flavors) = 0;
  // Every flavour added, with data or without (what a receiver asks for).
  virtual voresult GetFlavors(std::vector<std::string>& flavors) = 0;
  virtual voresult GetTransferData(const char* flavor, voISupports** data, uint32_t* length) = 0;
  // The first flavour, in the order added, that holds data; no data at all
  // gives VO_ERROR_FAILURE. *flavor is from the host allocator.
  virtual voresult GetFirstTransferData(char** flavor, voISupports** data, uint32_t* length) = 0;
  // Adds the flavour when it is new.
  virtual voresult SetTransferData(const char* flavor, voISupports* data, uint32_t length) = 0;
};

class voIClipboard : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a08-3b1d-4c2e-9f4a-6d8b2c0e1008}")
  enum : int32_t { kSelectionClipboard = 0, kGlobalClipboard = 1 };
  // Stores the transferable's data (a copy of each flavour it holds).
  virtual voresult SetData(voITransferable* transferable, voISupports* owner, int32_t which) = 0;
  // Fills the flavours that `transferable` asks for from the stored data;
  // flavours the clipboard lacks stay empty. VO_OK even when none matched.
  virtual voresult GetData(voITransferable* transferable, int32_t which) = 0;
  virtual voresult EmptyClipboard(int32_t which) = 0;
  virtual voresult HasDataMatchingFlavors(const char* flavor, int32_t which, bool* result) = 0;
};

voresult VO_NewTransferable(voITransferable** result);

#endif
