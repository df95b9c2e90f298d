// The four listeners that the terminal controller registers on its
// document: keys become characters or escape sequences for the shell (or
// calls of the page's key functions), composed text is sent as typed, the
// middle button pastes and a click places the caret, drags are swallowed.
// Each holds its terminal without a reference: the terminal owns them and
// unregisters them before it goes.
#ifndef VORNIX_KEXVORNIXLISTENERS_H
#define VORNIX_KEXVORNIXLISTENERS_H

#include "host/voIDOMEventListener.h"
#include "host/voSupportsImpl.h"
#include "kexIVornixSuspend.h"

class kexIVornixTerminal;

class kexVornixKeyListener final
    : public voSupportsImpl<kexVornixKeyListener, voIDOMKeyListener, kexIVornixSuspend> {
 public:
  explicit kexVornixKeyListener(kexIVornixTerminal* terminal) : mTerminal(terminal) {}
  voresult HandleEvent(voIDOMEvent*) override { return VO_OK; }
  voresult KeyDown(voIDOMEvent* event) override;
  voresult KeyUp(voIDOMEvent*) override { return VO_OK; }
  voresult KeyPress(voIDOMEvent* event) override;
  voresult GetSuspend(bool* suspend) override;
  voresult SetSuspend(bool suspend) override;

 private:
  kexIVornixTerminal* mTerminal;
  bool mSuspend = false;
};

class kexVornixTextListener final
    : public voSupportsImpl<kexVornixTextListener, voIDOMTextListener> {
 public:
  explicit kexVornixTextListener(kexIVornixTerminal* terminal) : mTerminal(terminal) {}
  voresult HandleEvent(voIDOMEvent*) override { return VO_OK; }
  voresult HandleText(voIDOMEvent* event) override;

 private:
  kexIVornixTerminal* mTerminal;
};

class kexVornixMouseListener final
    : public voSupportsImpl<kexVornixMouseListener, voIDOMMouseListener> {
 public:
  explicit kexVornixMouseListener(kexIVornixTerminal* terminal) : mTerminal(terminal) {}
  voresult HandleEvent(voIDOMEvent*) override { return VO_OK; }
  voresult MouseDown(voIDOMEvent* event) override;
  voresult MouseUp(voIDOMEvent*) override { return VO_OK; }
  voresult MouseClick(voIDOMEvent* event) override;
  voresult MouseDblClick(voIDOMEvent*) override { return VO_OK; }
  voresult MouseOver(voIDOMEvent*) override { return VO_OK; }
  voresult MouseOut(voIDOMEvent*) override { return VO_OK; }

 private:
  kexIVornixTerminal* mTerminal;
};

class kexVornixDragListener final
    : public voSupportsImpl<kexVornixDragListener, voIDOMDragListener> {
 public:
  explicit kexVornixDragListener(kexIVornixTerminal*) {}
  voresult HandleEvent(voIDOMEvent*) override { return VO_OK; }
  voresult DragEnter(voIDOMEvent*) override { return VO_OK; }
  voresult DragOver(voIDOMEvent*) override { return VO_OK; }
  voresult DragExit(voIDOMEvent*) override { return VO_OK; }
  voresult DragDrop(voIDOMEvent*) override { return VO_OK; }
  voresult DragGesture(voIDOMEvent*) override { return VO_OK; }
};

// Each creates its listener for `terminal` and hands it out as an event
// listener with one reference.
voresult VO_NewVornixKeyListener(voIDOMEventListener** result, kexIVornixTerminal* terminal);
voresult VO_NewVornixTextListener(voIDOMEventListener** result, kexIVornixTerminal* terminal);
voresult VO_NewVornixMouseListener(voIDOMEventListener** result, kexIVornixTerminal* terminal);
voresult VO_NewVornixDragListener(voIDOMEventListener** result, kexIVornixTerminal* terminal);

#endif
