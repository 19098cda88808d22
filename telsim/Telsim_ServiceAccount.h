#pragma once

#include <QString>

struct TTelsimOfficeLogin;

// "HOST:PORT" into `login`. False with the reason.
bool Telsim_ParseServerAddress(const QString &address, TTelsimOfficeLogin &login, QString *error);
// The service user and its password: TAVRION_TELSIM_USER and
// TAVRION_TELSIM_PASSWORD, else the keys USER and PASSWORD of the section
// [SERVICE] of `settingsFile`, which must be readable by its owner alone.
// None is built in: false with the reason when either is missing.
bool Telsim_ReadServiceAccount(const QString &settingsFile, TTelsimOfficeLogin &login, QString *error);
