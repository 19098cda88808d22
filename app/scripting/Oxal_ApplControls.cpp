/*
 * Registers the framework's GUI control classes with a script engine and connects them to the Qt
 * classes behind them. The declare functions describe controls as entries, and declareControl
 * turns an entry into a script class, a mapping from the Qt class and a create routine. The date
 * edit and the combo box then receive members through the class reference it returns. The two
 * combo helpers that those members rely on are also the document's shared way to read an integer
 * from a combo item's data.
 */
#include "Oxal_ApplParts.h"

#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DigitsEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_EditWBtn.h>
#include <Oxal_Menus.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_StdClassesParts.h>
#include <Oxal_StdCtrls.h>

#include <span>

namespace {
namespace applControls {

using TControlValue = TOxalScriptValue;

// One framework control class: its Qt class, its script class and
// ancestor, and how a script creates one (none for the abstract kinds).
struct TControlEntry
{
    // Null for a script class with no Qt class behind it, such as the image lists; declareControl
    // then skips the mapping.
    const QMetaObject *meta;
    const char *name;
    const char *ancestor;
    // An empty maker leaves the script class without a create routine, so it serves as an ancestor
    // or a type name.
    OxalStdClasses::TComponentMaker make;
};

// Needs a T that can be constructed from a QWidget pointer. The lambda captures nothing, so the
// type to build is fixed by the template argument alone.
template <class T>
OxalStdClasses::TComponentMaker maker()
{
    return [](QWidget *owner) { return new T(owner); };
}

TOxalScriptClass &declareControl(TOxalScript &script, const OxalAppl::TObjectsPtr &objects, const TControlEntry &entry)
{
    TOxalScriptClass &cls = script.addClass(QLatin1String(entry.name), QLatin1String(entry.ancestor));
    // The mapping is keyed by the meta object, so an entry needs the staticMetaObject of its own
    // class, not that of a base.
    if (entry.meta)
        objects->mapClass(entry.meta, QLatin1String(entry.name));
    if (entry.make)
        OxalStdClasses::addCreate(cls, objects, entry.make);
    // Handed back so that a caller can chain members onto the class just added.
    return cls;
}

// Entries are added in table order. The tables list an ancestor before its descendants, and new
// rows should keep to that.
void declareControls(TOxalScript &script, const OxalAppl::TObjectsPtr &objects, std::span<const TControlEntry> entries)
{
    for (const TControlEntry &entry : entries)
        declareControl(script, objects, entry);
}

void declareDateEditMembers(TOxalScriptClass &cls)
{
    cls.addMethod(QStringLiteral("procedure DoDate"),
                  [](TOxalScriptCall &call) {
                      // The target is fetched as TOxalDateEditCore, the type that supplies DoDate
                      // and DateCorrect here, although the class is registered for TOxalDateEdit.
                      OxalScriptObjects::target<TOxalDateEditCore>(call)->DoDate();
                      return TControlValue();
                  })
        .addProperty(
            QStringLiteral("property DateCorrect: Boolean"),
            [](TOxalScriptCall &call) {
                return TControlValue(OxalScriptObjects::target<TOxalDateEditCore>(call)->DateCorrect());
            },
            [](TOxalScriptCall &call) {
                OxalScriptObjects::target<TOxalDateEditCore>(call)->SetDateCorrect(call.arg(0).toBoolean());
                return TControlValue();
            });
}

void declareComboMembers(TOxalScriptClass &cls)
{
    // With items holding 5 and 7, a value of 7 selects row 1. A value of 9 leaves the selection as
    // it was, unless Select1stInFail is True and the combo has items; then row 0 is selected. The
    // argument count is tested first because the flag may be omitted.
    cls.addMethod(QStringLiteral("procedure SelectByObjAsInt(AObj: Integer; Select1stInFail: Boolean = False)"),
                  [](TOxalScriptCall &call) {
                      auto *combo = OxalScriptObjects::target<TOxalComboBox>(call);
                      const int index = OxalAppl::comboIndexOfObject(*combo, qint32(call.arg(0).toInteger()));
                      if (index >= 0)
                          combo->setCurrentIndex(index);
                      else if (call.count() > 1 && call.arg(1).toBoolean() && combo->count() > 0)
                          combo->setCurrentIndex(0);
                      return TControlValue();
                  })
        .addProperty(QStringLiteral("property ObjSelectedAsInt: Integer"), [](TOxalScriptCall &call) {
            auto *combo = OxalScriptObjects::target<TOxalComboBox>(call);
            const int index = combo->currentIndex();
            // With nothing selected the result is -1, the same as for a selected item that holds
            // -1. Just a getter is given here.
            return TControlValue(index < 0 ? -1 : OxalAppl::comboItemObject(*combo, index));
        });
}

} // namespace applControls
} // namespace

// The data is narrowed to 32 bits, so 4294967301 reads as 5. An item without data, or an index out
// of range, reads as 0.
qint32 OxalAppl::comboItemObject(const QComboBox &combo, int index)
{
    return qint32(combo.itemData(index).toLongLong());
}

// The first match wins when several items hold the same value, and an empty combo gives -1.
// Searching for 0 also finds an item that has no data.
int OxalAppl::comboIndexOfObject(const QComboBox &combo, qint32 object)
{
    for (int i = 0; i < combo.count(); ++i)
        if (comboItemObject(combo, i) == object)
            return i;
    return -1;
}

void OxalAppl::declareListsEditsAndMenus(TOxalScript &script, const TObjectsPtr &objects)
{
    using namespace applControls;
    // The menu item needs its own lambda because it is built without the owner, which maker would
    // pass to the constructor.
    const TControlEntry entries[] = {
        {nullptr, "TCustomImageList", "TComponent", {}},
        {nullptr, "TDragImageList", "TCustomImageList", {}},
        {nullptr, "TImageList", "TCustomImageList", {}},
        {&TOxalCustomDigitsEdit::staticMetaObject, "TOxalCustomDigitsEdit", "TCustomEdit", {}},
        {&TOxalNumEdit::staticMetaObject, "TOxalNumEdit", "TOxalCustomDigitsEdit", maker<TOxalNumEdit>()},
        {&TOxalPopupMenu::staticMetaObject, "TOxalPopupMenu", "TPopupMenu", maker<TOxalPopupMenu>()},
        {&TOxalMenuItem::staticMetaObject, "TOxalMenuItem", "TMenuItem",
         [](QWidget *) { return new TOxalMenuItem; }},
        {&TOxalMainMenu::staticMetaObject, "TOxalMainMenu", "TMainMenu", maker<TOxalMainMenu>()},
    };
    declareControls(script, objects, entries);
}

void OxalAppl::declareCustomDateEditAndMemo(TOxalScript &script, const TObjectsPtr &objects)
{
    using namespace applControls;
    // TOxalCustomDateEdit is the ancestor that declareDateEdit names for its class.
    const TControlEntry entries[] = {
        {&TOxalCustomDateEdit::staticMetaObject, "TOxalCustomDateEdit", "TCustomEdit", {}},
        {&TOxalMemo::staticMetaObject, "TOxalMemo", "TMemo", maker<TOxalMemo>()},
    };
    declareControls(script, objects, entries);
}

void OxalAppl::declareDateEdit(TOxalScript &script, const TObjectsPtr &objects)
{
    using namespace applControls;
    declareDateEditMembers(declareControl(
        script, objects,
        {&TOxalDateEdit::staticMetaObject, "TOxalDateEdit", "TOxalCustomDateEdit", maker<TOxalDateEdit>()}));
}

void OxalAppl::declareComboBox(TOxalScript &script, const TObjectsPtr &objects)
{
    using namespace applControls;
    // The temporary entry lives until the whole statement ends, so it is still valid while
    // declareControl reads it.
    declareComboMembers(declareControl(
        script, objects, {&TOxalComboBox::staticMetaObject, "TOxalComboBox", "TComboBox", maker<TOxalComboBox>()}));
}

void OxalAppl::declareEditsAndButton(TOxalScript &script, const TObjectsPtr &objects)
{
    using namespace applControls;
    // TOxalEditWBtn descends from TOxalCustomEditWBtn, which descends from TOxalCustomEdit, so
    // these rows follow that chain downwards.
    const TControlEntry entries[] = {
        {&TOxalCustomEdit::staticMetaObject, "TOxalCustomEdit", "TCustomEdit", {}},
        {&TOxalEdit::staticMetaObject, "TOxalEdit", "TOxalCustomEdit", maker<TOxalEdit>()},
        {&TOxalCustomEditWBtn::staticMetaObject, "TOxalCustomEditWBtn", "TOxalCustomEdit", {}},
        {&TOxalEditWBtn::staticMetaObject, "TOxalEditWBtn", "TOxalCustomEditWBtn", maker<TOxalEditWBtn>()},
        {&TOxalBitBtn::staticMetaObject, "TOxalBitBtn", "TButton", maker<TOxalBitBtn>()},
    };
    declareControls(script, objects, entries);
}

void OxalAppl::declareLabel(TOxalScript &script, const TObjectsPtr &objects)
{
    using namespace applControls;
    declareControl(script, objects, {&TOxalLabel::staticMetaObject, "TOxalLabel", "TLabel", maker<TOxalLabel>()});
}
