#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "RecordingSender.h"
#include "forms/model/CurrentTarget.h"
#include "forms/documents/NavigationContext.h"

namespace vnt::test {

// A navigation document (navigator, primary services) opened over a view
// without widgets, recording what it sends. Scripts is built from the sender
// when it forwards to one.
template <typename Document, typename View, typename Scripts>
class NavigationDocFixture : public testing::Test {
protected:
    NavigationDocFixture() {
        document->AddView(view);
        document->OnNewDocument();
    }
    ~NavigationDocFixture() override {
        if (document)
            document->RemoveView(view);
    }

    View view;
    RecordingSender sender;
    CurrentTarget target;
    Scripts scripts = MakeScripts(sender);
    std::unique_ptr<Document> document =
        std::make_unique<Document>(NavigationContext{sender, target, scripts});

private:
    static Scripts MakeScripts(CommandSender& sender) {
        if constexpr (std::is_constructible_v<Scripts, CommandSender&>)
            return Scripts{sender};
        else
            return Scripts{};
    }
};

} // namespace vnt::test
