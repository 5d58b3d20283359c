#include "course_test.h"

namespace course {

std::string mask_addresses(const std::string& text, std::vector<std::string>& found)
{
    std::string masked;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        if (text.compare(at, 2, "0x") == 0) {
            end = at + 2;
            while (end < text.size() &&
                   ((text[end] >= '0' && text[end] <= '9') ||
                    (text[end] >= 'a' && text[end] <= 'f'))) {
                end++;
            }
        }
        if (end > at + 2) {
            found.push_back(text.substr(at, end - at));
            masked += "<address>";
            at = end;
        } else {
            masked += text[at++];
        }
    }
    return masked;
}

std::string without_sanitizer_warning(const std::string& err)
{
#if defined(__SANITIZE_ADDRESS__)
    const std::string warning = "==WARNING: AddressSanitizer failed to allocate 0x";
    std::string kept;
    size_t at = 0;
    while (at < err.size()) {
        size_t end = err.find('\n', at);
        end = end == std::string::npos ? err.size() : end + 1;
        std::string line = err.substr(at, end - at);
        bool sanitizer = line.starts_with("==") &&
                         line.find(warning) != std::string::npos &&
                         line.ends_with(" bytes\n");
        if (!sanitizer) {
            kept += line;
        }
        at = end;
    }
    return kept;
#else
    return err;
#endif
}

void expect_result(const Result& result, const std::string& out,
                   const std::string& err, int status)
{
    bool passed = result.failure.empty() && result.signal == 0 && result.out == out &&
                  result.err == err && result.status == status;
    if (reporting()) {
        Record record = record_of("expect", result);
        record.add("expected_out", out);
        record.add("expected_err", err);
        record.add("expected_status", std::to_string(status));
        record.add("passed", passed ? "1" : "0");
        report(record);
    }
    // The record above says all that these would; a report leaves them out.
    ReportedCheck reported;
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.status, status);
}

void expect_case(const Case& c, const Options& options)
{
    expect_result(run(c.program, c.input, options), c.out, c.err, c.status);
}

void expect_dialogue(const Dialogue& d, const Options& options)
{
    expect_result(run_dialogue(d.program, d.steps, options), d.out, d.err,
                  d.status);
}

}  // namespace course
