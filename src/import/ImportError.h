#pragma once

#include "canvas/Errors.h"

// A source that cannot be read; the message names the file and the reason.
class ImportError : public Error
{
public:
    using Error::Error;
};
