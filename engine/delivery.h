// Where the passwords of one generate command go: the output field, or the lines of a batch file.
// The loop over a batch's passes lives here once for every random source; the source-specific
// making of one password comes in through PasswordMaker.
#pragma once

#include <optional>
#include <string_view>

#include "generation.h"

namespace zelmar {

// Makes the next password of the command: a view valid until the next call, or nullopt when the
// random source failed and the password is worthless. One indirect call per password, none per
// draw.
template <class Unit>
class PasswordMaker {
public:
    using Password = std::optional<std::basic_string_view<Unit>>;

    template <class Make>
    explicit PasswordMaker(Make& make)
        : context_(&make),
          call_([](void* context) -> Password { return (*static_cast<Make*>(context))(); }) {}

    Password operator()() const { return call_(context_); }

private:
    void* context_;
    Password (*call_)(void*);
};

// A single password goes to the output field; a batch writes one line per pass and then hands
// the file over, unless writing failed. A failed random source ends the command with a warning,
// before anything reaches the output field or the batch file.
template <class Unit>
void deliver(const BasicGenerationRequest<Unit>& request, BasicGenerationHost<Unit>& host,
             BatchOutput& output, PasswordMaker<Unit> makePassword);

}  // namespace zelmar
