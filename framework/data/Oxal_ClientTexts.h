#pragma once

#include <QString>

// Texts of the server client data module that the framework's text table
// does not hold, and the button captions its boxes use.
namespace OxalClientTexts {
inline const QString RetryOrLeaveQuestion = QStringLiteral("Επιλέγξτε «Άκυρο» για να εξέλθετε απο την εφαρμογή ή «Ξαναδοκίμασε» να δοκιμάσετε να συνεχίστε;");
// After the last refused try of a login: the program ends, and says so.
inline const QString LastLoginTryText = QStringLiteral("<br><br>Εξαντλήθηκαν οι επιτρεπόμενες προσπάθειες σύνδεσης: η εφαρμογή θα τερματιστεί.");
inline const QString CaptionExit = QStringLiteral("Έξοδος");
inline const QString CaptionCancel = QStringLiteral("Ά&κυρο");
inline const QString CaptionRetry = QStringLiteral("&Ξανά");
}
