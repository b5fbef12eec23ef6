// The best-times table, one entry per level 1 to 80, and its file
// "besttimes.ppp" in the user's folder: 80 records of an Int32 (seconds, -1
// for none) and a name of 12 bytes padded with blanks.
#pragma once

#include "platform/text.h"

constexpr int kBestTimeNameBytes = 12;
constexpr int kBestTimesFileBytes = 80 * (4 + kBestTimeNameBytes);

extern int g_bestTime[81];         // seconds, -1: no time
extern String g_bestTimeName[81];  // who set it

// g_userFolder + "besttimes.ppp".
String g_bestTimesPath();
// Every entry without a time, in memory only.
void g_clearBestTimes();
// Clears the table and writes it. 1 when written.
int g_resetBestTimes();
// Writes the table; names longer than 12 characters are cut so the records
// keep their places. 1 when written; a failed save is logged.
int g_saveBestTimes();
// Reads the table. A missing file is written afresh without times; a file too
// short to hold the table is kept as ".bad" and the table starts without
// times (0 both times, 1 when read).
int g_loadBestTimes();
