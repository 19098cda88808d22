#include "Oxal_FbClient.h"

#include <atomic>

namespace OxalFb {

static std::atomic<bool> started = false;

Firebird::IMaster *master()
{
    started = true;
    static Firebird::IMaster *const instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *const instance = master()->getUtilInterface();
    return instance;
}

Ref<Firebird::IProvider> dispatcher()
{
    return Ref<Firebird::IProvider>(master()->getDispatcher());
}

bool clientStarted()
{
    return started;
}

void throwStatus(const Firebird::IStatus *status)
{
    char text[2048];
    util()->formatStatus(text, sizeof text, const_cast<Firebird::IStatus *>(status));
    const intptr_t *errors = status->getErrors();
    const long gdsCode = errors[0] == isc_arg_gds ? long(errors[1]) : 0;
    throw EOxalFbError(QString::fromUtf8(text).trimmed(), gdsCode);
}

Status::Status() : BaseStatusWrapper(master()->getStatus()) {}

Status::~Status()
{
    dispose();
}

ParameterBlock::ParameterBlock(unsigned kind, const unsigned char *start, unsigned startLength)
{
    Status status;
    m_builder = util()->getXpbBuilder(&status, kind, start, startLength);
}

ParameterBlock::~ParameterBlock()
{
    m_builder->dispose();
}

ParameterBlock &ParameterBlock::tag(unsigned char tag)
{
    Status status;
    m_builder->insertTag(&status, tag);
    return *this;
}

ParameterBlock &ParameterBlock::text(unsigned char tag, const QString &value)
{
    Status status;
    m_builder->insertString(&status, tag, utf8(value).constData());
    return *this;
}

ParameterBlock &ParameterBlock::number(unsigned char tag, int value)
{
    Status status;
    m_builder->insertInt(&status, tag, value);
    return *this;
}

unsigned ParameterBlock::length()
{
    Status status;
    return m_builder->getBufferLength(&status);
}

const unsigned char *ParameterBlock::data()
{
    Status status;
    return m_builder->getBuffer(&status);
}

} // namespace OxalFb
