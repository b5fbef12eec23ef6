/*
 * Maps which of a cell's eight neighbours are cells to a border piece number by testing 24 rules
 * in sequence. Each rule that holds overwrites b, so the last rule that holds decides.
 */
#include "level/border_pieces.h"

int g_borderPiece(bool N, bool S, bool W, bool E, bool NE, bool SE, bool SW, bool NW) {
  // A cell with all eight neighbours fails every rule, since each rule needs some neighbour
  // missing, and gets 0.
  int b = 0;
  if (!N && W && E && !NW && !NE) b = 1;
  if (!S && W && E && !SW && !SE) b = 2;
  if (!W && N && S && !NW && !SW) b = 3;
  if (!E && N && S && !NE && !SE) b = 4;
  if (!N && !W && E && !NE && !SW) b = 5;
  if (!N && !E && W && !NW && !SE) b = 6;
  if (!S && !E && W && !SW && !NE) b = 7;
  if (!S && !W && E && !SE && !NW) b = 8;
  // Rules 9 to 16 need only one diagonal, so they can override rules 1 to 8. For example, a cell
  // with N, S, W and SE, no E and no NE fails rule 4 because of SE, and gets piece 9.
  if (N && !E && SE) b = 9;
  if (N && !W && SW) b = 10;
  if (!N && E && NW) b = 11;
  if (!N && W && NE) b = 12;
  if (!E && S && NE) b = 13;
  if (!W && S && NW) b = 14;
  if (!S && E && SW) b = 15;
  if (!S && W && SE) b = 16;
  if (!S && !W && E && !SE && NW) b = 17;
  if (!S && !E && W && !SW && NE) b = 18;
  if (!N && !E && W && !NW && SE) b = 19;
  if (!N && !W && E && !NE && SW) b = 20;
  if (!N && !E && !SE && S && NW) b = 21;
  if (!N && !W && !SW && S && NE) b = 22;
  if (!S && !W && !NW && N && SE) b = 23;
  if (!S && !E && !NE && N && SW) b = 24;
  return b;
}
