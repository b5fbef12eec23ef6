// The help popup: seven illustrated pages drawn with the board's own pictures.
#pragma once

// Draws the open help popup and handles its buttons (kPopupInstructions).
int g_helpPopup();
