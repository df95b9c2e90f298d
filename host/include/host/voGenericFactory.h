// A factory for host classes that are created with `new T()`.
#ifndef HOST_VOGENERICFACTORY_H
#define HOST_VOGENERICFACTORY_H

#include <new>

#include "host/voIFactory.h"
#include "host/voSupportsImpl.h"

// Makes a new T on each CreateInstance call and hands it out through the requested interface, with
// no aggregation.
template <class T>
class voGenericFactory final : public voSupportsImpl<voGenericFactory<T>, voIFactory> {
 public:
  voresult CreateInstance(voISupports* outer, const voIID& iid, void** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    if (outer) return VO_ERROR_NO_AGGREGATION;
    T* obj = new (std::nothrow) T();
    if (!obj) return VO_ERROR_OUT_OF_MEMORY;
    // Holds a reference across the query, so an object that lacks the interface is freed on
    // return.
    voCOMPtr<T> hold(obj);
    return obj->QueryInterface(iid, result);
  }
  voresult LockFactory(bool) override { return VO_OK; }
};

#endif
