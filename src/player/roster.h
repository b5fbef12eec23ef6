// The roster rules: which slots hold players, creating, naming, choosing and
// deleting players, the order of the player menu and the champions ranking.
// The popups only call these and open or close themselves by the results;
// saving the settings and the profiles happens here.
#pragma once

#include "platform/text.h"

class PlayerProfile;

// The player menu lists slots in this order (entries 1 to 8; entry 0 unused).
extern int g_playerOrder[9];
// Name entry: characters typed so far, 1 while the very first player is being
// named (there is no earlier player to go back to), the slot chosen before the
// player menu started a new player.
extern int g_nameLength;
extern int g_newPlayerEntry;
extern int g_previousPlayer;
// Champions ranking, entries 1 to 8 of 17.
extern String g_rankName[17];
extern int g_rankLevel[17];
extern int g_rankPoints[17];

// Players listed by the player menu (slots 1 to 8 with a name).
int g_countPlayers();

// The main menu's player or play button with no player chosen: with nobody on
// the roster the first player is named in slot 1. 1 when the name entry is to
// open; 0 when a player is chosen already, or when players are kept but none
// is chosen (the settings that named one were lost): the player menu opens.
int g_startFirstPlayer();
// The player menu's new-player button: the first free slot from 2 to 7 becomes
// the current player. Returns that slot (open the name entry), 0 when none is
// free (slot 1 is never searched, so a freed slot 1 stays free).
int g_startNewPlayer();
// Enter or OK in the name entry. A name of nothing but blanks becomes
// nonameText (the language text of "noname"). Saves the settings and the
// player (viaOkButton 1: through g_savePlayer). 1 when confirmed.
int g_confirmPlayerName(const String& nonameText, int viaOkButton);
// The name entry's back button. 1: the player menu opens again; 0: the popup closes.
int g_leaveNameEntry();
// A click on a name in the player menu. 1 when the slot holds a player.
int g_choosePlayer(int slot);
// The delete confirmation's OK: erases and saves the current player, chooses
// the first remaining player and saves the settings. 1: a player remains and
// the player menu opens again; 0: nobody is left and the popup closes.
int g_deleteCurrentPlayer();

// g_playerOrder <- the slots by StoryPoints, highest first; ties in slot order.
void g_sortPlayersByPoints();
// The ranking by StoryLevel, highest first, ties in slot order; free slots take part.
void g_buildChampionsRanking();

// The roster variables as at program start.
void g_resetRosterState();

// Saves a player. A level in play is parked in that player's profile first,
// so it can be resumed; the level's scene says how through g_parkLevelInPlay
// (the profiles know nothing of levels), which is empty without one.
void g_savePlayer(int slot);
extern void (*g_parkLevelInPlay)(int slot, PlayerProfile& into);
// Writes the player's file as g_savePlayer would, level parked, but leaves
// the game in play untouched (a web page being closed while play goes on).
void g_savePlayerAsItStands(int slot);
