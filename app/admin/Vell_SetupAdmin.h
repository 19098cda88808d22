#pragma once

class TVell_Registry;

// The setup entry of users, rights and administration. The rights model
// needs no hook of its own; the windows of this subsystem register here.
void Vell_SetupAdmin(TVell_Registry &registry);
