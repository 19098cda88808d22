#pragma once

class QString;

// Hands a new e-mail to the address over to the workstation's mail program;
// when none takes it the user is told so instead of waiting on nothing.
void Vell_WriteEmailTo(const QString &address);
