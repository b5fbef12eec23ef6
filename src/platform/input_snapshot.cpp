/*
 * Defines the single global snapshot that the header declares extern.
 */
#include "platform/input_snapshot.h"

InputSnapshot g_input;
