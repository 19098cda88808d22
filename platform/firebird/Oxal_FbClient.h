#pragma once

// The one place that includes the client library's interface: only this
// folder's .cpp files include this header, never a public one.

#include "Oxal_FbError.h"

#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>

#include <utility>

namespace OxalFb {

// The client library's master interface. The first call loads the engine's
// configuration, so FIREBIRD must be set before it (Oxal_FbPrepareRoot).
Firebird::IMaster *master();
Firebird::IUtil *util();
bool clientStarted();

[[noreturn]] void throwStatus(const Firebird::IStatus *status);

// A status that turns every error into an EOxalFbError, so each interface call
// either succeeds or throws with Firebird's text and gds code.
class Status : public Firebird::BaseStatusWrapper<Status>
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    static void checkException(Status *status)
    {
        if (status->dirty && (status->getState() & Firebird::IStatus::STATE_ERRORS))
            throwStatus(status->status);
    }
};

// Owns one reference to an interface. Calls that end an object on success
// (commit, detach, close, free) also release it: such a call is made through
// finish() so the pointer is dropped only when the call succeeded.
template <typename T>
class Ref
{
public:
    Ref() = default;
    explicit Ref(T *adopted) : m_ptr(adopted) {}
    Ref(const Ref &other) : m_ptr(other.m_ptr) { if (m_ptr) m_ptr->addRef(); }
    Ref(Ref &&other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    Ref &operator=(Ref other) noexcept { std::swap(m_ptr, other.m_ptr); return *this; }
    ~Ref() { reset(); }

    T *get() const { return m_ptr; }
    T *operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    void reset()
    {
        if (m_ptr)
            std::exchange(m_ptr, nullptr)->release();
    }
    template <typename Call>
    void finish(Call call)
    {
        call(m_ptr);
        m_ptr = nullptr;
    }

private:
    T *m_ptr = nullptr;
};

// A parameter block (DPB, TPB, SPB) built with the client's own builder.
class ParameterBlock
{
public:
    explicit ParameterBlock(unsigned kind, const unsigned char *start = nullptr, unsigned startLength = 0);
    ~ParameterBlock();
    ParameterBlock(const ParameterBlock &) = delete;
    ParameterBlock &operator=(const ParameterBlock &) = delete;

    ParameterBlock &tag(unsigned char tag);
    ParameterBlock &text(unsigned char tag, const QString &value);
    ParameterBlock &number(unsigned char tag, int value);
    unsigned length();
    const unsigned char *data();

private:
    Firebird::IXpbBuilder *m_builder;
};

// A new reference to the dispatcher, the provider of every attachment and service.
Ref<Firebird::IProvider> dispatcher();

inline QByteArray utf8(const QString &text) { return text.toUtf8(); }

constexpr unsigned sqlDialect = 3;

} // namespace OxalFb
