#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class TVell_RouteSlot;

// The routes that one subsystem answers: the subsystem's name, and each of
// its routes, enrolled as they are made, so that the program can list what is
// filled and what is still waiting for its subsystem.
class TVell_RouteGroup
{
public:
    explicit TVell_RouteGroup(const char *subsystem) : m_subsystem(QString::fromLatin1(subsystem)) {}
    TVell_RouteGroup(const TVell_RouteGroup &) = delete;
    TVell_RouteGroup &operator=(const TVell_RouteGroup &) = delete;

    const QString &Subsystem() const { return m_subsystem; }
    const QList<TVell_RouteSlot *> &Slots() const { return m_slots; }

private:
    friend class TVell_RouteSlot;
    QString m_subsystem;
    QList<TVell_RouteSlot *> m_slots;
};

// What a route hands a recorder: the route's name and its arguments, numbers
// and texts as they are, any pointer as its address, other values as invalid.
using TVell_RouteRecorder = std::function<void(const QString &route, const QVariantList &args)>;

// One route, by its name, whatever its parameters.
class TVell_RouteSlot
{
public:
    TVell_RouteSlot(TVell_RouteGroup &group, const char *name);
    TVell_RouteSlot(const TVell_RouteSlot &) = delete;
    TVell_RouteSlot &operator=(const TVell_RouteSlot &) = delete;
    virtual ~TVell_RouteSlot() = default;

    const QString &Name() const { return m_name; }
    const QString &Subsystem() const { return m_group.Subsystem(); }
    virtual bool IsFilled() const = 0;
    virtual void Clear() = 0;
    // Fills the route with one that only tells `recorder` of each call: a
    // test sees which route a control took and with what, without having to
    // spell out each route's parameters.
    virtual void FillWithRecorder(TVell_RouteRecorder recorder) = 0;

protected:
    // Tells the user that the feature `caption` is not in this version yet.
    static void ShowNotReady(const QString &caption);
    // Runs `work` inside the program's error boundary, under the route's name.
    void RunGuarded(const std::function<void()> &work) const;

private:
    TVell_RouteGroup &m_group;
    QString m_name;
};

namespace Vell_RouteDetail {

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// Never needs the complete type of what a pointer points to: the recorder is
// made wherever the route is, and that may be below the pointed-to class.
template <class T>
QVariant recorded(const T &value)
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_pointer_v<Plain>)
        return QVariant::fromValue(reinterpret_cast<quintptr>(value));
    else if constexpr (IsUniquePtr<Plain>::value)
        return QVariant::fromValue(reinterpret_cast<quintptr>(value.get()));
    else if constexpr (std::is_enum_v<Plain>)
        return QVariant(static_cast<int>(value));
    else if constexpr (std::is_arithmetic_v<Plain> || std::is_same_v<Plain, QString> ||
                       std::is_same_v<Plain, QStringList>)
        return QVariant(value);
    else
        return QVariant();
}

} // namespace Vell_RouteDetail

// The address a recorder gives for a pointer argument.
template <class T>
QVariant Vell_RecordedPointer(const T *pointer)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(pointer));
}

template <class Signature>
class TVell_Route;

// A typed route: the answering subsystem's setup entry fills it, every caller
// runs it through Run, which the compiler checks against the parameters.
template <class R, class... A>
class TVell_Route<R(A...)> : public TVell_RouteSlot
{
public:
    using TFunction = std::function<R(A...)>;
    // What a caller gets while nothing fills the route.
    using TUnanswered = std::conditional_t<std::is_void_v<R>, std::nullptr_t, R>;

    TVell_Route(TVell_RouteGroup &group, const char *name, TUnanswered unanswered = TUnanswered())
        : TVell_RouteSlot(group, name)
        , m_unanswered(unanswered)
    {
    }

    void Fill(TFunction function) { m_function = std::move(function); }
    bool IsFilled() const override { return bool(m_function); }
    void Clear() override { m_function = nullptr; }

    // Runs the route in the error boundary. While nothing fills it, the user
    // reads that `caption` (the caller's name for the feature) is not
    // available yet, and the caller gets the route's unanswered value; so
    // does a caller whose route failed.
    R Run(const QString &caption, A... args) const
    {
        if constexpr (std::is_void_v<R>) {
            if (!m_function)
                ShowNotReady(caption);
            else
                RunGuarded([&] { m_function(std::forward<A>(args)...); });
        } else {
            if (!m_function) {
                ShowNotReady(caption);
                return m_unanswered;
            }
            R answer = m_unanswered;
            RunGuarded([&] { answer = m_function(std::forward<A>(args)...); });
            return answer;
        }
    }

    void FillWithRecorder(TVell_RouteRecorder recorder) override
    {
        // The arguments are taken by reference, so that the recorder never
        // destroys one (a handed-over record stays the caller's to free).
        m_function = [recorder = std::move(recorder), name = Name(),
                      unanswered = m_unanswered](std::add_rvalue_reference_t<A>... args) -> R {
            recorder(name, QVariantList{Vell_RouteDetail::recorded(args)...});
            if constexpr (!std::is_void_v<R>)
                return unanswered;
        };
    }

private:
    TFunction m_function;
    TUnanswered m_unanswered;
};

// Declares a route of a group by its name, which the route also answers to;
// the second form gives what a caller gets while nothing fills the route.
#define VELL_ROUTE(Name, ...) TVell_Route<__VA_ARGS__> Name{*this, #Name}
#define VELL_ROUTE_UNANSWERED(Name, Unanswered, ...) TVell_Route<__VA_ARGS__> Name{*this, #Name, Unanswered}
