// The version of this build, as the project names it; kept runs record it.
#pragma once

const char* GameVersion();
