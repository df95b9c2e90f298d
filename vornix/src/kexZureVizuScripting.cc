// What the terminal's own pages may call on a ZureVizu: the cookie-checked
// methods of kexIZureVizu. The Aux interface stays out of script's reach.
#include "host/voIDOMDocument.h"
#include "host/voScriptInterface.h"
#include "vornix/kexIZureVizu.h"

namespace {

const voScriptMember kZureVizuMembers[] = {
    VO_SCRIPT_METHOD(kexIZureVizu, Open),
    VO_SCRIPT_METHOD(kexIZureVizu, Close),
    VO_SCRIPT_METHOD(kexIZureVizu, Write),
    VO_SCRIPT_METHOD(kexIZureVizu, Read),
};

}  // namespace

void VO_RegisterZureVizuScripting() {
  VO_RegisterScriptInterface({"kexIZureVizu", kexIZureVizu::GetIID(), kZureVizuMembers});
}
