// TObject: the root of the framework's classes, so that an event can name
// its sender whatever its class.
#pragma once

class TObject {
public:
    virtual ~TObject() = default;
};
