/*
 * Publishes two native data objects, TCorvanePropObject and TCorvaneBarosObject, to scripts as
 * classes. The base class and the code-list class are declared first, then the two data classes,
 * whose handlers resolve the native object behind a call and work directly on its data member.
 * Reading a list property gives the script a live view of the native list, so changes made through
 * it reach the object, while assigning to one copies entries in. Creation and Free share one
 * TOxalScriptObjects registry, captured by their handlers.
 */
#include "Vell_PropertyScriptModule.h"

#include "Vell_CorvaneObjects.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptError.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_ScriptStrings.h>
#include <Oxal_Types.h>

#include <QPointer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
namespace propertyScript {

// A code list of a creditor object as a script's TStrings: the entries'
// texts as its lines and their codes as its objects. The script engine
// turns an integer into a TObject only when it came from an object, so the
// list's own class reads its objects as Integer.
class TCodedListStore : public TOxalScriptStringStore
{
public:
    // The list lives inside the owner, so the raw list pointer is good only while the owner
    // exists; the guarded owner pointer is what tells the two cases apart.
    TCodedListStore(QObject *owner, TCorvaneCodedList *list) : m_owner(owner), m_list(list) {}
    // QPointer turns null when the QObject is destroyed. The other methods dereference m_list
    // without a check, so callers have to ask this first.
    bool alive() const override { return m_owner; }
    int count() const override { return int(m_list->size()); }
    QString item(int index) const override { return m_list->at(index).text; }
    // Replaces the text and leaves the entry's code as it was; setObject does the reverse.
    void setItem(int index, const QString &text) override { (*m_list)[index].text = text; }
    TOxalScriptValue object(int index) const override { return m_list->at(index).code; }
    void setObject(int index, const TOxalScriptValue &object) override { (*m_list)[index].code = codeOf(object); }
    void insert(int index, const QString &text, const TOxalScriptValue &object) override
    {
        m_list->insert(index, {text, codeOf(object)});
    }
    void remove(int index) override { m_list->removeAt(index); }
    void clear() override { m_list->clear(); }

private:
    // A real object has no meaning as a code and is stored as 0; any other value is converted to
    // an integer and narrowed to int.
    static int codeOf(const TOxalScriptValue &object) { return object.isObject() ? 0 : int(object.toInteger()); }

    QPointer<QObject> m_owner;
    TCorvaneCodedList *m_list;
};

const QString CodeListClass = u"TCorvaneCodeList"_s;

// Wraps a native list for a script without copying it. The owner has to be the object that
// contains the list, because its lifetime decides whether the view still counts as alive.
TOxalScriptValue listValue(TOxalScriptCall &call, QObject *owner, TCorvaneCodedList &list)
{
    auto strings = std::make_shared<TOxalScriptStrings>(std::make_unique<TCodedListStore>(owner, &list), false);
    // Taken before the shared pointer is moved: arguments are evaluated in no fixed order, so
    // calling get() beside the move could yield null.
    void *pointer = strings.get();
    return TOxalScriptValue::object(pointer, call.script->findClass(CodeListClass), std::move(strings));
}

// Resolves the list behind a call to Objects. The liveness test comes last because it needs a
// store to ask, and it catches a script that kept a list after its owner was freed. The code
// relies on accessViolation not returning, since the store is dereferenced right after it.
TOxalScriptStringStore &codeListStore(const TOxalScriptCall &call)
{
    auto *strings = static_cast<TOxalScriptStrings *>(call.self);
    if (!strings || !strings->store() || !strings->store()->alive())
        OxalScriptObjects::accessViolation(call);
    return *strings->store();
}

// Turns the first argument into a valid position or raises EStringListError. With three entries 0
// to 2 pass, while 3 and -1 raise.
int codeListIndex(const TOxalScriptCall &call, const TOxalScriptStringStore &store)
{
    // Compared in 64 bits before narrowing: 4294967296 cut to an int first would become 0 and pass
    // as the first entry.
    const qint64 index = call.arg(0).toInteger();
    if (index < 0 || index >= store.count())
        throw TOxalScriptRuntimeError(u"List index out of bounds (%1)"_s.arg(index), u"EStringListError"_s);
    return int(index);
}

void declareCodeList(TOxalScript &script)
{
    // The class derives from TStrings and redeclares Objects alone, so lines, counting and the
    // rest come from the parent.
    script.addClass(CodeListClass, u"TStrings"_s)
        .addProperty(
            u"property Objects[Index: Integer]: Integer"_s,
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = codeListStore(call);
                return store.object(codeListIndex(call, store));
            },
            [](TOxalScriptCall &call) {
                TOxalScriptStringStore &store = codeListStore(call);
                // For an indexed property the index is argument 0 and the assigned value argument
                // 1.
                store.setObject(codeListIndex(call, store), call.arg(1));
                return TOxalScriptValue();
            });
}

// Assigning a TStrings to a list property copies its lines and objects.
void assignList(TOxalScriptCall &call, QObject *owner, TCorvaneCodedList &list)
{
    // The assigned value is the last argument of a setter call, which is why the setters here
    // count from the end.
    const TOxalScriptValue &source = call.arg(call.count() - 1);
    auto *strings = static_cast<TOxalScriptStrings *>(source.objectPointer());
    if (!strings || !strings->store())
        OxalScriptObjects::accessViolation(call);
    // A temporary store over the target list lets the general string-list copy do the work; each
    // object it passes goes through codeOf on the way in.
    TCodedListStore target(owner, &list);
    target.clear();
    OxalScriptStrings::assign(target, *strings->store());
}

template <class TObject>
auto &dataOf(const TOxalScriptCall &call)
{
    // Gives a reference into the live native object, so an assignment through it changes that
    // object and not a copy.
    return OxalScriptObjects::target<TObject>(call)->data;
}

template <class TObject>
void declareTexts(TOxalScriptClass &cls)
{
    using TMember = QString ΤOxalClassInText::*;
    // Pairs each script name with a pointer to the member of the shared base. The handlers capture
    // that pointer by value, so this local table may go once the properties are declared.
    const std::pair<const char *, TMember> texts[] = {{"ClassText", &ΤOxalClassInText::FClassText},
                                                      {"RestText", &ΤOxalClassInText::FResttext},
                                                      {"AllText", &ΤOxalClassInText::FAlltext}};
    for (const auto &[name, member] : texts)
        cls.addProperty(
            u"property %1: string"_s.arg(QLatin1String(name)),
            [member](TOxalScriptCall &call) { return TOxalScriptValue(dataOf<TObject>(call).*member); },
            [member](TOxalScriptCall &call) {
                dataOf<TObject>(call).*member = call.arg(call.count() - 1).toString();
                return TOxalScriptValue();
            });
}

// Gives a class its Create and Free. Both lambdas hold the registry by shared pointer, so it stays
// alive for as long as the script class keeps its handlers.
template <class TObject>
void declareLifetime(TOxalScriptClass &cls, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    cls.addMethod(u"constructor Create;"_s,
                  [objects](TOxalScriptCall &) { return objects->adopt(new TObject, true); })
        .addMethod(u"procedure Free;"_s, [objects](TOxalScriptCall &call) {
            // The result is unused: the call resolves the object as a TObject before its guard is
            // handed to free.
            OxalScriptObjects::target<TObject>(call);
            objects->free(OxalScriptObjects::guardOf(call), OxalScriptObjects::memberName(call));
            return TOxalScriptValue();
        });
}

// Encoding, and reading where a tag that does not read as its kind reaches
// the script as the conversion error it can catch.
template <class TObject>
void declareText(TOxalScriptClass &cls)
{
    cls.addMethod(u"procedure EnCodeToText(AddCrBef:Boolean=False); "_s,
                  [](TOxalScriptCall &call) {
                      dataOf<TObject>(call).EncodeTotext(call.arg(0).toBoolean());
                      return TOxalScriptValue();
                  })
        .addMethod(u"procedure ReadFromText(S:string; AlsoRestText:Boolean=False);"_s, [](TOxalScriptCall &call) {
            try {
                dataOf<TObject>(call).ReadFromtext(call.arg(0).toString(), call.arg(1).toBoolean());
            } catch (const EOxalConvertError &failure) {
                throw TOxalScriptRuntimeError::convertError(failure.message());
            }
            return TOxalScriptValue();
        });
}

void declarePropClass(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    using TObject = TCorvanePropObject;
    TOxalScriptClass &cls = script.addClass(u"TCorvanePlus_Prop_Class"_s, u"TOxalClassInText"_s);
    declareLifetime<TObject>(cls, objects);
    declareText<TObject>(cls);
    cls.addMethod(u"function  IsValid(var m:string):Boolean; "_s, [](TOxalScriptCall &call) {
        // The message is written back to the var parameter whatever the verdict, so a script sees
        // its variable replaced even when the object is valid.
        QString message;
        const bool valid = dataOf<TObject>(call).IsValid(message);
        call.argRef(0) = TOxalScriptValue(message);
        return TOxalScriptValue(valid);
    });
    // The order is the category number less one: category 3 takes listNames[2], Kalymata. A
    // category added to the range needs its name at the matching place here, or the loop reads
    // past the array.
    const char *const listNames[] = {"EidosAkinitou", "Nomoi",     "Kalymata", "Xrisi",
                                     "AnalXrisis",    "Kyriotita", "GeoPeri",  "RealEstateCateg"};
    for (int categ = TCorvanePlus_Prop_Class::FirstCateg; categ <= TCorvanePlus_Prop_Class::LastCateg; ++categ)
        cls.addProperty(
            u"property %1: TCorvaneCodeList"_s.arg(QLatin1String(listNames[categ - 1])),
            [categ](TOxalScriptCall &call) {
                // The object is passed along with its list because it is the owner whose
                // destruction makes the view dead.
                TObject *object = OxalScriptObjects::target<TObject>(call);
                return listValue(call, object, object->data.list(categ));
            },
            [categ](TOxalScriptCall &call) {
                TObject *object = OxalScriptObjects::target<TObject>(call);
                assignList(call, object, object->data.list(categ));
                return TOxalScriptValue();
            });
    // The category is written out in each row, so the order of rows is free: GeoPeriV stands third
    // but reads category 7. The numbers have to agree with those of the lists above.
    const std::pair<const char *, int> values[] = {{"EidosAkinV", 1}, {"NomosV", 2},      {"GeoPeriV", 7},
                                                   {"KalimaV", 3},    {"XrisiV", 4},      {"AnalXrisisV", 5},
                                                   {"KyrioV", 6},     {"RealEstateCategV", 8}};
    for (const auto &[name, categ] : values)
        cls.addProperty(
            u"property %1: Integer"_s.arg(QLatin1String(name)),
            [categ](TOxalScriptCall &call) { return TOxalScriptValue(dataOf<TObject>(call).value(categ)); },
            [categ](TOxalScriptCall &call) {
                // value() yields a reference, so this stores straight into the object; the
                // script's integer is narrowed to 32 bits.
                dataOf<TObject>(call).value(categ) = qint32(call.arg(call.count() - 1).toInteger());
                return TOxalScriptValue();
            });
    declareTexts<TObject>(cls);
}

void declareBarosClass(TOxalScript &script, const std::shared_ptr<TOxalScriptObjects> &objects)
{
    using TObject = TCorvaneBarosObject;
    TOxalScriptClass &cls = script.addClass(u"TCorvanePlus_Baros_Class"_s, u"TOxalClassInText"_s);
    declareLifetime<TObject>(cls, objects);
    declareText<TObject>(cls);
    cls.addMethod(u"function  IsOk:Boolean; "_s,
                  [](TOxalScriptCall &call) { return TOxalScriptValue(dataOf<TObject>(call).isOk()); });
    cls.addProperty(
        u"property banksList: TCorvaneCodeList"_s,
        [](TOxalScriptCall &call) {
            TObject *object = OxalScriptObjects::target<TObject>(call);
            return listValue(call, object, object->data.banksList);
        },
        [](TOxalScriptCall &call) {
            TObject *object = OxalScriptObjects::target<TObject>(call);
            assignList(call, object, object->data.banksList);
            return TOxalScriptValue();
        });
    // The string properties come from the native Items table, so an entry added there becomes a
    // script property without a change here.
    for (const TCorvanePlus_Baros_Class::Item &item : TCorvanePlus_Baros_Class::Items) {
        // Copied out so that the handlers, which run long after this loop, hold the member pointer
        // itself.
        const auto member = item.member;
        cls.addProperty(
            u"property %1: string"_s.arg(QLatin1String(item.name)),
            [member](TOxalScriptCall &call) { return TOxalScriptValue(dataOf<TObject>(call).*member); },
            [member](TOxalScriptCall &call) {
                dataOf<TObject>(call).*member = call.arg(call.count() - 1).toString();
                return TOxalScriptValue();
            });
    }
    declareTexts<TObject>(cls);
}

} // namespace propertyScript
} // namespace

void TVell_PropertyScriptModule::declare(TOxalScript &script) const
{
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(script);
    // Ties the Qt class of a native object to its script class by name; the names have to stay
    // equal to those given to addClass below.
    objects->mapClass(&TCorvanePropObject::staticMetaObject, u"TCorvanePlus_Prop_Class"_s);
    objects->mapClass(&TCorvaneBarosObject::staticMetaObject, u"TCorvanePlus_Baros_Class"_s);
    // Declared ahead of the two classes that name it as their parent, just as the code list
    // precedes the properties typed with it.
    script.addClass(u"TOxalClassInText"_s, u"TObject"_s);
    propertyScript::declareCodeList(script);
    propertyScript::declarePropClass(script, objects);
    propertyScript::declareBarosClass(script, objects);
}
