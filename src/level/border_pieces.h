// Which of the 24 border pieces frames a board cell, from which of its eight
// neighbours are cells. Shared by the game's level set-up and the level
// compiler, which refuses boards the pieces cannot frame.
#pragma once

// 1..24, or 0 when no piece applies (an inner cell, or a shape the pieces
// cannot go round). The rules are tried in order and the last one that
// holds wins.
int g_borderPiece(bool N, bool S, bool W, bool E, bool NE, bool SE, bool SW, bool NW);
