// Starting and stopping the host, and reaching its component and service
// managers.
#ifndef HOST_VOHOST_H
#define HOST_VOHOST_H

#include "host/voCOMPtr.h"
#include "host/voIComponentManager.h"
#include "host/voIServiceManager.h"

// Creates the component manager and registers the host's own classes and
// services. A second call while running gives VO_ERROR_ALREADY_INITIALIZED.
voresult VO_InitHost();
// Releases every service and registration. Objects still held elsewhere stay
// valid; modules stay loaded until the process ends, because objects they
// made may outlive the manager.
voresult VO_ShutdownHost();
bool VO_HostRunning();

// These start the host on first use.
voresult VO_GetComponentManager(voIComponentManager** result);
voresult VO_GetServiceManager(voIServiceManager** result);

template <class T>
voCOMPtr<T> VO_GetService(const char* contractID, voresult* rv = nullptr) {
  voCOMPtr<voIServiceManager> sm;
  voCOMPtr<T> out;
  voresult r = VO_GetServiceManager(sm.OutParam());
  if (VO_SUCCEEDED(r)) r = sm->GetServiceByContractID(contractID, T::GetIID(), out.OutVoid());
  if (rv) *rv = r;
  return VO_FAILED(r) ? nullptr : out;
}

template <class T>
voCOMPtr<T> VO_CreateInstance(const char* contractID, voresult* rv = nullptr) {
  voCOMPtr<voIComponentManager> cm;
  voCOMPtr<T> out;
  voresult r = VO_GetComponentManager(cm.OutParam());
  if (VO_SUCCEEDED(r))
    r = cm->CreateInstanceByContractID(contractID, nullptr, T::GetIID(), out.OutVoid());
  if (rv) *rv = r;
  return VO_FAILED(r) ? nullptr : out;
}

template <class T>
voCOMPtr<T> VO_CreateInstance(const voCID& cid, voresult* rv = nullptr) {
  voCOMPtr<voIComponentManager> cm;
  voCOMPtr<T> out;
  voresult r = VO_GetComponentManager(cm.OutParam());
  if (VO_SUCCEEDED(r)) r = cm->CreateInstance(cid, nullptr, T::GetIID(), out.OutVoid());
  if (rv) *rv = r;
  return VO_FAILED(r) ? nullptr : out;
}

#endif
