// Where the passwords of one generate command go: the output field, or the lines of a batch file.
// The loop over a batch's passes lives here once for every random source; the source-specific
// making of one password comes in through PasswordMaker.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "generation.h"

namespace zelmar {

template <class T, class U>
concept OtherThan = !std::is_same_v<std::remove_const_t<T>, U>;

// Makes the next password of the command: a view valid until the next call, or nullopt when the
// random source failed and the password is worthless. batch is the batch that the password is
// for (nullptr for the output field): a maker that may draw for long gives nullopt as soon as its
// stop is asked for. One indirect call per password, none per draw.
template <class Unit>
class PasswordMaker {
public:
    using Password = std::optional<std::basic_string_view<Unit>>;

    // Not for a PasswordMaker itself, which copies as any record does.
    template <OtherThan<PasswordMaker> Make>
    explicit PasswordMaker(Make& make)
        : context_(&make), call_([](void* context, const BatchJob* batch) -> Password {
              return (*static_cast<Make*>(context))(batch);
          }) {}

    Password operator()(const BatchJob* batch) const { return call_(context_, batch); }

private:
    void* context_;
    Password (*call_)(void*, const BatchJob*);
};

// A host that takes several passwords of one command, one showPassword() each (zelmar's
// standard output).
template <class Unit>
class BasicPasswordStream : public BasicGenerationHost<Unit> {
public:
    // False once the passwords shown go nowhere (the output failed): no more are made.
    virtual bool takesMore() const = 0;
};

using PasswordStream = BasicPasswordStream<char16_t>;

// A single password goes to the output field; a batch writes one line per pass (in the caller's
// BatchOutput::runBatch) and then hands the file over, unless writing failed or the caller
// stopped it. A failed random source (RandomUnavailable) or file (OutputNotWritten) is the
// result, before anything reaches the output field or the batch file; nullopt when delivered,
// and when stopped, which needs no word.
template <class Unit>
std::optional<Outcome> deliver(const BasicGenerationRequest<Unit>& request,
                               BasicGenerationHost<Unit>& host, BatchOutput& output,
                               PasswordMaker<Unit> makePassword);

// Up to count passwords to the host, each as soon as it is made, while the host takes more; a
// failed random source ends them with RandomUnavailable.
template <class Unit>
std::optional<Outcome> deliverEach(BasicPasswordStream<Unit>& host, std::int32_t count,
                                   PasswordMaker<Unit> makePassword);

}  // namespace zelmar
