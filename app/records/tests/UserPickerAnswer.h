#pragma once

// The user picker of the records' tests: it answers with the user the test
// chose, as the real one does: the user in the variable array, then the
// requester's callback.

#include <Oxal_ApplLib.h>
#include <OxalGlobals.h>
#include <Oxal_FormF.h>
#include <Vell_FeatureKinds.h>
#include <Vell_Registry.h>

#include <QString>

inline void Test_AnswerUserPicker(TVell_Registry &registry, const int &picked)
{
    registry.Routes.Persons.Vell_SelectUserModal.Fill([&picked](TOxalFormF *requester, const QString &) {
        Appl_Info->Var_Arr[0] = picked;
        Appl_Info->ModalResultInt = picked;
        if (requester)
            requester->CallBack(nullptr, VellKind_UserPicker, nullptr);
        return 1;
    });
}
