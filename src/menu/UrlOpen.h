#pragma once
#include <string>

#include "platform/object/Component.h"

// Opens the web address a control passes.
class UrlOpen : public Component {
public:
    void OpenUrl(std::string Url);
    void methods(Methods& m) override;
};
