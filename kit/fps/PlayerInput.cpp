/*
 * Turns the ten weapon-select flags into one slot number: the lowest pressed of 1 to 9 wins, and 0
 * comes last.
 */
#include "kit/fps/PlayerInput.h"

int PlayerInput::selectedSlot() const {
  const bool slots[10] = {selectWeap0Press, selectWeap1Press, selectWeap2Press, selectWeap3Press,
                          selectWeap4Press, selectWeap5Press, selectWeap6Press, selectWeap7Press,
                          selectWeap8Press, selectWeap9Press};
  for (int i = 1; i < 10; ++i)
    if (slots[i]) return i;
  return slots[0] ? 0 : -1;
}
