// Output units: the print file (carriage control rendered as plain text), the punch file (records as
// they stand) and the listing; each may be a file, the console, the null device or the print spooler.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "layout/record.h"
#include "platform/console.h"

namespace platform {

enum class Rendering {
    CarriageControl,  // print file / listing: '1' form feed before, '0' empty line before, ' ' the line,
                      // '+' merged into the previous line (its non-blank characters take their columns;
                      // an underscore never replaces a non-blank character). On the console '+' is a CR.
    Plain             // punch file: each record is one line, as it stands
};

class OutputFile : public layout::RecordSink {
public:
    ~OutputFile() override = default;
    // Writes what is pending, flushes and closes; a failure to write throws SystemFailure naming the file.
    virtual void close() = 0;
    virtual const std::string& name() const = 0;
};

// Renders onto a byte stream (a file, memory, or a pipe to the spooler).
std::unique_ptr<OutputFile> makeStreamOutput(std::unique_ptr<std::ostream> stream, std::string name,
                                             Rendering rendering);
// Writes through the console.
std::unique_ptr<OutputFile> makeConsoleOutput(Console& console, std::string name, Rendering rendering);
// Discards everything.
std::unique_ptr<OutputFile> makeNullOutput(std::string name);

}  // namespace platform
