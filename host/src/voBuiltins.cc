/*
 * Registers the host's built-in components with a component manager and clears some global state
 * at shutdown. Each class gets a factory under its class ID and contract ID, and the document
 * viewer factory is registered once per content type. VO_RegisterBuiltins stops at the first
 * failure and returns that error.
 */
#include "voBuiltins.h"

#include <string>

#include "frames/voContentViewer.h"
#include "host/voChromeRegistry.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voGenericFactory.h"
#include "host/voIAppShellService.h"
#include "host/voIChannel.h"
#include "host/voIClipboard.h"
#include "host/voILookAndFeel.h"
#include "host/voIPref.h"
#include "network/voNetwork.h"
#include "services/voClipboard.h"
#include "services/voLookAndFeel.h"
#include "services/voPrefService.h"
#include "services/voSecurityManager.h"

// Declared by hand, so a change to the parameters at the definitions shows up only when linking.
void VO_DropDefaultScriptEngine();
void VO_ClearChromePackages();

namespace {

template <class T>
voresult Register(voIComponentManager* m, const voCID& cid, const char* name,
                  const char* contractID) {
  // This reference ends when the function returns, so the manager must hold its own to keep the
  // factory alive.
  voCOMPtr<voIFactory> factory(new voGenericFactory<T>());
  return m->RegisterFactory(cid, name, contractID, factory.get(), true);
}

}  // namespace

// Registrations made before a failure are not taken back, so the manager may be left with only
// some of the components.
voresult VO_RegisterBuiltins(voIComponentManager* m) {
  voresult rv;
  if (VO_FAILED(rv = Register<voScriptSecurityManager>(m, voScriptSecurityManager::CID(),
                                                       "Script Security Manager",
                                                       VO_SCRIPTSECURITYMANAGER_CONTRACTID)))
    return rv;
  if (VO_FAILED(
          rv = Register<voPrefService>(m, voPrefService::CID(), "Preferences", VO_PREF_CONTRACTID)))
    return rv;
  if (VO_FAILED(
          rv = Register<voClipboard>(m, voClipboard::CID(), "Clipboard", VO_CLIPBOARD_CONTRACTID)))
    return rv;
  if (VO_FAILED(rv = Register<voTransferable>(m, voTransferable::CID(), "Transferable",
                                              VO_TRANSFERABLE_CONTRACTID)))
    return rv;
  if (VO_FAILED(rv = Register<voLookAndFeel>(m, voLookAndFeel::CID(), "Look and Feel",
                                             VO_LOOKANDFEEL_CONTRACTID)))
    return rv;
  if (VO_FAILED(rv = Register<voAppShellService>(m, voAppShellService::CID(),
                                                 "Application Shell Service",
                                                 VO_APPSHELLSERVICE_CONTRACTID)))
    return rv;
  if (VO_FAILED(
          rv = Register<voSimpleURI>(m, voSimpleURI::CID(), "Simple URI", VO_SIMPLEURI_CONTRACTID)))
    return rv;
  if (VO_FAILED(
          rv = Register<voLoadGroup>(m, voLoadGroup::CID(), "Load Group", VO_LOADGROUP_CONTRACTID)))
    return rv;
  // One registration per content type; the class IDs differ in their last
  // byte.
  for (size_t i = 0; i < kVOViewerContentTypeCount; ++i) {
    voCID cid = VO_ParseID("{5e0c7b02-3b1d-4c2e-9f4a-6d8b2c0e3000}");
    // Index 1 turns the ID ending in 3000 into one ending in 3001. The ID follows a type's
    // position in the list, so reordering the list changes IDs, and beyond 256 types the byte
    // would wrap and repeat them.
    cid.m3[7] = static_cast<uint8_t>(i);
    // The content type is the last part of the contract ID, so a viewer factory can be looked up
    // by type.
    std::string contract =
        std::string(VO_CONTENT_VIEWER_FACTORY_PREFIX) + "view;1?type=" + kVOViewerContentTypes[i];
    if (VO_FAILED(rv = Register<voDocumentViewerFactory>(m, cid, "Document Viewer Factory",
                                                         contract.c_str())))
      return rv;
  }
  return VO_OK;
}

// Drops the script engine first and the chrome packages second; the factories registered above are
// not unregistered here.
void VO_ShutdownBuiltins() {
  VO_DropDefaultScriptEngine();
  VO_ClearChromePackages();
}
