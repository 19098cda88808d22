#pragma once

#include <QString>

// What `tavrion-telsim --offer NUMBER` asks of a running stand-in on this
// machine: an incoming call from NUMBER offered to LINE, through the control
// service with the key of TAVRION_TELSIM_CONTROL. False with the reason.
bool Telsim_OfferCall(quint16 port, const QString &line, const QString &number, const QString &controlKey,
                      QString *error);
