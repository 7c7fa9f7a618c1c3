// What the ad scheduler asks of the puzzle board it pays a help to. The puzzle's GameManager
// implements it; the scheduler holds the board only weakly, so a board that is gone gets nothing.
#pragma once

class HelpReceiver {
 public:
  virtual ~HelpReceiver() = default;
  virtual void YardimEt() = 0;  // help: seat one piece
};
