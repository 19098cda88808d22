#include "Tavrion_Handlers.h"

#include "Tavrion_Dispatcher.h"
#include "Tavrion_PasswordHash.h"
#include "Tavrion_PasswordStore.h"
#include "Tavrion_RequestContext.h"
#include "Tavrion_RequestError.h"

#include <Oxal_FbTransaction.h>
#include <Oxal_PasswordRules.h>

// CHANGE_PASSWORD: the current and the new password of the logged-in user,
// both as the login sends them. Answers 1 when the new password's hash is
// stored, -12 when the current password is not the user's, -13 when the new
// one has a length the dialogs do not take.
namespace {

constexpr qint64 PasswordChanged = 1;
constexpr qint64 CurrentRefused = -12;
constexpr qint64 BadLength = -13;

bool currentPasswordMatches(TOxalFbTransaction &transaction, qint64 userId, const QString &password)
{
    const QString stored = Tavrion_StoredPasswordHash(transaction, userId);
    return !stored.isEmpty() && Tavrion_VerifyPassword(password, stored);
}

} // namespace

TTavrionHandlerResult Tavrion_HandleChangePassword(TTavrionRequestContext &context, const QCborArray &args)
{
    if (!context.session())
        throw ETavrionRequestError(TavrionNotLoggedIn);
    const qint64 userId = context.session()->userId;
    const QString current = args.at(0).toString();
    const QString wanted = args.at(1).toString();
    if (!Oxal_PasswordLengthFits(wanted))
        return {BadLength, {}};

    TOxalFbTransaction transaction(context.database());
    if (!currentPasswordMatches(transaction, userId, current))
        return {CurrentRefused, {}};
    Tavrion_StorePasswordHash(transaction, userId, Tavrion_HashPassword(wanted));
    transaction.commit();
    context.sessions().closeUser(userId, context.session()->token); // whoever knew the old password is out
    return {PasswordChanged, {}};
}
