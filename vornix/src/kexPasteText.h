// What a paste sends: only text, never markup.
#ifndef VORNIX_KEXPASTETEXT_H
#define VORNIX_KEXPASTETEXT_H

#include "host/voString.h"

// The text a reader sees in `html`: text nodes in order, a line break for
// each br and after each block; script and style content left out. Markup
// the parser cannot read gives the empty text.
voString kexPlainTextOfHTML(const voString& html);

#endif
