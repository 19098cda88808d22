#pragma once

class TVell_Registry;

// The diary, calendar and deadlines subsystem's windows and its routes.
void Vell_SetupDiary(TVell_Registry &registry);
