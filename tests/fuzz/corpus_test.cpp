#include "fuzz/targets.hpp"
#include "system/files.hpp"
#include "tests/support/module_test.hpp"

namespace {

struct Corpus : ModuleTest {
    /// A target throws for an outcome that is not allowed. One whose every input was refused would test nothing.
    static void replay(const char* name, bool (*target)(const app::Host&, std::string_view))
    {
        const CString folder = combinePath(FUZZ_CORPUS, name);
        int reports = 0;
        for (const CString& file : findFiles(folder, "*"))
            EXPECT_NO_THROW(reports += target(host(), readFile(combinePath(folder, file)).value())) << file;
        EXPECT_GT(reports, 0);
    }
};

TEST_F(Corpus, OfDrawings)
{
    replay("drawing", fuzz::drawing);
}

TEST_F(Corpus, OfDamagedObjects)
{
    replay("objects", fuzz::objects);
}

TEST_F(Corpus, OfConfigurations)
{
    replay("configuration", fuzz::configuration);
}

TEST_F(Corpus, OfTemplates)
{
    replay("reportTemplate", fuzz::reportTemplate);
}

} // namespace
