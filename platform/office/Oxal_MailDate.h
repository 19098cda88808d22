#pragma once

#include <QByteArray>
#include <QDateTime>

// The moment of an RFC 822 date ("Tue, 5 Mar 2024 10:15:00 +0200"), as
// mail programs write it: the day name optional, comments such as "(EET)"
// left out, seconds optional, two-digit years read as the standard's
// obsolete form, and the zone a number or one of the names UT, GMT, Z, EST,
// EDT, CST, CDT, MST, MDT, PST and PDT (other names read as UTC). Invalid
// when the text holds no such date.
QDateTime Oxal_MailDate(const QByteArray &text);
