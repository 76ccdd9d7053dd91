#pragma once

#include <string>

enum class PromptType { OK, CLOSE, OK_CLOSE };

/// One message from the server.
struct MessageParams {
    std::string Message;
    PromptType Prompt = PromptType::OK;
    bool Localize = false;

    std::string ToString() const;
};
