/*
 * Defines the chosen slot, starting as nobody (-1), and the user folder.
 */
#include "player/current_player.h"

int g_currentPlayer = -1;
String g_userFolder;
