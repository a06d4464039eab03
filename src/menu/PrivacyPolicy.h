#pragma once
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

// The consent panel: reading the policy and accepting it. Acceptance is kept for good.
class PrivacyPolicy : public Component {
public:
    Ref<Object> privacypolicyPanel;
    Ref<Object> MainMenu;

    void Start() override;
    void readPrivacyPolicy(std::string url);
    void Accept();

    void fields(Fields& f) override;
    void methods(Methods& m) override;
};
