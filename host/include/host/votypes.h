// Basic host types: UCS-2 code units and result codes.
#ifndef HOST_VOTYPES_H
#define HOST_VOTYPES_H

#include <cstdint>

// One UCS-2 code unit. Host strings are arrays of these.
typedef char16_t PRUnichar;

// Result of every host interface call. Values with the top bit set are
// failures; the rest succeed.
typedef uint32_t voresult;

inline bool VO_FAILED(voresult r) {
  return (r & 0x80000000u) != 0;
}
inline bool VO_SUCCEEDED(voresult r) {
  return (r & 0x80000000u) == 0;
}

constexpr voresult VO_OK = 0;
constexpr voresult VO_ERROR_NOT_IMPLEMENTED = 0x80004001u;
constexpr voresult VO_ERROR_NO_INTERFACE = 0x80004002u;
constexpr voresult VO_ERROR_NULL_POINTER = 0x80004003u;
constexpr voresult VO_ERROR_FAILURE = 0x80004005u;
constexpr voresult VO_ERROR_UNEXPECTED = 0x8000FFFFu;
constexpr voresult VO_ERROR_OUT_OF_MEMORY = 0x8007000Eu;
constexpr voresult VO_ERROR_INVALID_ARG = 0x80070057u;
constexpr voresult VO_ERROR_NO_AGGREGATION = 0x80040110u;
constexpr voresult VO_ERROR_FACTORY_NOT_REGISTERED = 0x80040154u;
constexpr voresult VO_ERROR_NOT_INITIALIZED = 0xC1F30001u;
constexpr voresult VO_ERROR_ALREADY_INITIALIZED = 0xC1F30002u;
constexpr voresult VO_ERROR_NOT_AVAILABLE = 0x80040111u;
constexpr voresult VO_ERROR_FILE_NOT_FOUND = 0x80520012u;
constexpr voresult VO_ERROR_MODULE_LOAD = 0x80520013u;

// Returned by an event handler to consume the event: the host then skips its
// default handling.
constexpr voresult VO_EVENT_CONSUMED = 0xC1F30000u;

// W3C DOM exceptions, as result codes.
constexpr voresult VO_ERROR_DOM_INDEX_SIZE_ERR = 0x80530001u;
constexpr voresult VO_ERROR_DOM_HIERARCHY_REQUEST_ERR = 0x80530003u;
constexpr voresult VO_ERROR_DOM_WRONG_DOCUMENT_ERR = 0x80530004u;
constexpr voresult VO_ERROR_DOM_INVALID_CHARACTER_ERR = 0x80530005u;
constexpr voresult VO_ERROR_DOM_NOT_FOUND_ERR = 0x80530008u;
constexpr voresult VO_ERROR_DOM_NOT_SUPPORTED_ERR = 0x80530009u;
constexpr voresult VO_ERROR_DOM_SYNTAX_ERR = 0x8053000Cu;

#endif
