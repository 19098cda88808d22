#pragma once

#include <functional>

class QObject;

// A control's plain event: the sender and nothing else.
using TOxalNotifyEvent = std::function<void(QObject *sender)>;
