// The framework's exception class. Message is text in code page 936.
#pragma once

#include "platform/text/ansi_string.h"

#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(AnsiString message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }

    AnsiString Message;
};
