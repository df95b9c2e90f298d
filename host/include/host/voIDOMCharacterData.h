// Text-bearing nodes: text and comments.
#ifndef HOST_VOIDOMCHARACTERDATA_H
#define HOST_VOIDOMCHARACTERDATA_H

#include "host/voIDOMNode.h"

class voIDOMCharacterData : public voIDOMNode {
 public:
  VO_DECLARE_INTERFACE(voIDOMNode, "{5e0c7a0e-3b1d-4c2e-9f4a-6d8b2c0e100e}")
  virtual voresult GetData(voString& result) = 0;
  virtual voresult SetData(const voString& data) = 0;
  // In UCS-2 units.
  virtual voresult GetLength(uint32_t* result) = 0;
  // Offsets past the length give VO_ERROR_DOM_INDEX_SIZE_ERR; counts are
  // clipped at the end.
  virtual voresult SubstringData(uint32_t offset, uint32_t count, voString& result) = 0;
  virtual voresult AppendData(const voString& data) = 0;
  virtual voresult InsertData(uint32_t offset, const voString& data) = 0;
  virtual voresult DeleteData(uint32_t offset, uint32_t count) = 0;
  virtual voresult ReplaceData(uint32_t offset, uint32_t count, const voString& data) = 0;
};

class voIDOMText : public voIDOMCharacterData {
 public:
  VO_DECLARE_INTERFACE(voIDOMCharacterData, "{5e0c7a0f-3b1d-4c2e-9f4a-6d8b2c0e100f}")
  // Keeps the text before `offset` and inserts the rest as a new sibling.
  virtual voresult SplitText(uint32_t offset, voIDOMText** result) = 0;
};

class voIDOMComment : public voIDOMCharacterData {
 public:
  VO_DECLARE_INTERFACE(voIDOMCharacterData, "{5e0c7a10-3b1d-4c2e-9f4a-6d8b2c0e1010}")
};

#endif
