#pragma once
// What a tapped word and a tapped picture word share: one word is said at a time, none while a
// page is read, and a reading that starts silences the word.

#include "runtime/runtime.h"

namespace hideaway {

class SpokenWord : public Behaviour {
 public:
  using Behaviour::Behaviour;
  // Ends the word at once: its voice stops and its look goes back to rest.
  virtual void hush() = 0;
  virtual bool speaking() const = 0;

 protected:
  // Bound on frame 1: the sound bank, whose resting frame says no page is being read.
  void bindBank();
  bool reading() const;
  // Before a word is said: every other word under `cam1` that speaks is hushed.
  void hushOthers();
  // From the first tap on, every tick: a reading that has started hushes the word (before the
  // narration lights its first word), and so does `over()`.
  void watchFromNow() { everyTick(&SpokenWord::watch); }
  virtual bool over() const { return false; }

  ClipRef bank_;

 private:
  void watch();
};

}  // namespace hideaway
