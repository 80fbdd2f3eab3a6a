#include "host/tests/HostOverSample.h"

#include <QTabBar>
#include <QTest>

#include <stdexcept>

namespace Veldra::Solenne::Tavix {
namespace {

using ::testing::ElementsAre;

TEST_F(HostOverSample, ReportExistsAsksInASessionOfItsOwn) {
    EXPECT_TRUE(TavixHost::ReportExists(m_sample.salesJob, &m_connection));
    EXPECT_FALSE(TavixHost::ReportExists(4711, &m_connection));
    EXPECT_FALSE(TavixHost::ReportExists(m_sample.salesJob, nullptr));
    const PathConnection nowhere(m_folder.file("none.tavix"));
    EXPECT_FALSE(TavixHost::ReportExists(m_sample.salesJob, &nowhere));
}

TEST_F(HostOverSample, ReportsAndRunsAreListed) {
    const auto reports = TavixHost::GetReports(m_connection);
    ASSERT_TRUE(reports.ok());
    std::vector<std::string> lines;
    for (const TavixReportInfo& report : *reports)
        lines.push_back(report.Name + " " + std::to_string(report.RunCount));
    EXPECT_THAT(lines, ::testing::UnorderedElementsAre("Sales 3", "Inventory 1"));
    EXPECT_FALSE(TavixHost::GetReports(PathConnection(m_folder.file("none.tavix"))).ok());

    EXPECT_TRUE(m_host.GetJobRuns().empty());
    EXPECT_EQ(-1, m_host.GetCurrentRun());
    ASSERT_TRUE(load());
    EXPECT_EQ(3U, m_host.GetJobRuns().size());
    EXPECT_EQ(m_sample.salesRuns.back(), m_host.GetCurrentRun());
    EXPECT_EQ("Sales", m_host.GetReportTitle());
}

TEST_F(HostOverSample, AFailedLoadLeavesTheViewEmptyAndUsable) {
    EXPECT_FALSE(m_host.LoadReportForJob("text", m_sample.salesJob, nullptr));
    ASSERT_TRUE(load());
    EXPECT_FALSE(m_host.LoadReportForJob("text", 4711, &m_connection));
    ASSERT_EQ(1U, m_messages.texts.size());
    EXPECT_THAT(m_messages.texts.front(), ::testing::StartsWith("Error occurred while "));
    m_messages.texts.clear();
    EXPECT_EQ("Untitled", m_host.GetReportTitle());
    EXPECT_EQ(0, tree(0).model()->rowCount());
    EXPECT_TRUE(load());
}

TEST_F(HostOverSample, ATableIsSelectedByNameAndShown) {
    ASSERT_TRUE(load());
    EXPECT_FALSE(m_host.SelectTable("Warehouse", "odbc", "crm", "public", "customers"));
    EXPECT_FALSE(m_host.SelectTable("Warehouse", "KVTK", "crm", "public", "customers"));
    ASSERT_TRUE(m_host.SelectTable("Warehouse", "ODBC", "crm", "public", "customers"));
    EXPECT_EQ("customers", selected(0));
    EXPECT_EQ("customers", title());
    EXPECT_GT(grid().model()->rowCount(), 3);
    EXPECT_EQ(28 + 2, grid().model()->columnCount()) << "the pictures follow the metrics";
    EXPECT_FALSE(m_host.SelectTable("Warehouse", "ODBC", "crm", "public", "nothing"));
}

TEST_F(HostOverSample, SomethingIsShownSoonAfterLoading) {
    ASSERT_TRUE(load());
    EXPECT_TRUE(QTest::qWaitFor([this] { return isShown("standardMetrics"); }, 5000));
    EXPECT_GT(grid().model()->rowCount(), 0);
}

TEST_F(HostOverSample, SelectionSurvivesAChangeOfRunWhereTheTableExists) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(m_host.SelectTable("Warehouse", "ODBC", "", "dbo", "suppliers"));
    tree(0).expand(tree(0).currentIndex());
    int changes = 0;
    m_host.RunsChangedEvent.Attach([&changes](TavixHost&) { ++changes; });
    EXPECT_TRUE(m_host.SetCurrentRun(m_host.GetCurrentRun()));
    EXPECT_EQ(0, changes);

    ASSERT_TRUE(m_host.SetCurrentRun(m_sample.salesRuns.front()));
    EXPECT_EQ(1, changes);
    EXPECT_EQ("suppliers", selected(0));
    EXPECT_TRUE(tree(0).isExpanded(tree(0).currentIndex()));
    EXPECT_EQ("suppliers", title());

    ASSERT_TRUE(m_host.SetCurrentRun(m_sample.salesRuns.back()));
    ASSERT_TRUE(m_host.SelectTable("Warehouse", "ODBC", "", "", "late orders"));
    ASSERT_TRUE(m_host.SetCurrentRun(m_sample.salesRuns.front()));
    EXPECT_EQ("Warehouse", selected(0));
    EXPECT_FALSE(isShown("standardMetrics"));
}

TEST_F(HostOverSample, KeysWalkFromATableToItsFieldsAndTheViewsFollow) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(m_host.SelectTable("Warehouse", "ODBC", "crm", "public", "customers"));
    m_host.SetInternalFocus();
    QTest::keyClick(&tree(0), Qt::Key_Right);
    QTest::keyClick(&tree(0), Qt::Key_Down);
    QTest::keyClick(&tree(0), Qt::Key_Down);
    EXPECT_EQ("name", selected(0));
    EXPECT_EQ("name", title());
    EXPECT_TRUE(isShown("fieldView"));
    EXPECT_FALSE(isShown("tableView"));
    QTest::keyClick(&tree(0), Qt::Key_Left);
    EXPECT_EQ("customers", title());
    // Enter on a field of the table opens it.
    grid().setFocus();
    grid().selectRow(2);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_EQ("balance", selected(0));
    EXPECT_EQ("balance", title());
}

TEST_F(HostOverSample, CommandsFollowTheNavigatorsPage) {
    const int refresh = static_cast<int>(CommandId::RefreshCollections);
    ASSERT_TRUE(load());
    EXPECT_EQ((TavixCommandState{true, false, false}), m_host.ExecuteUpdateUICommand(refresh));
    EXPECT_TRUE(m_host.ExecuteCommand(refresh));
    m_view->findChild<QWidget*>(QStringLiteral("navigator"))->findChild<QTabBar*>()->setCurrentIndex(1);
    EXPECT_EQ((TavixCommandState{true, true, false}), m_host.ExecuteUpdateUICommand(refresh));
    QTest::keyClick(&tree(1), Qt::Key_Down);
    EXPECT_EQ("Amounts", selected(1));
    EXPECT_EQ("Amounts", title());
    EXPECT_TRUE(m_host.ExecuteCommand(refresh));
    EXPECT_EQ("Amounts", title());

    EXPECT_FALSE(m_host.ExecuteCommand(1));
    EXPECT_EQ(TavixCommandState{}, m_host.ExecuteUpdateUICommand(1));
    EXPECT_EQ(19U, TavixHost::GetCommands().size());
    EXPECT_TRUE(m_host.ExecuteCommand(static_cast<int>(CommandId::New)));
    EXPECT_FALSE(m_host.HasReport());
    EXPECT_FALSE(isShown("standardMetrics"));
}

TEST_F(HostOverSample, DeletingHistoryIsTheShellsToAllow) {
    EXPECT_FALSE(m_host.ExecuteUpdateUICommand(static_cast<int>(CommandId::DeleteHistory)).Enabled);
    ASSERT_TRUE(load());
    EXPECT_FALSE(m_host.ExecuteUpdateUICommand(static_cast<int>(CommandId::DeleteHistory)).Enabled);
    m_host.DeleteHistory();
    int asked = 0;
    m_host.DeleteHistoryEvent.Attach([&asked](const std::function<void()>&) { ++asked; });
    EXPECT_TRUE(m_host.ExecuteUpdateUICommand(static_cast<int>(CommandId::DeleteHistory)).Enabled);
    m_host.ExecuteCommand(static_cast<int>(CommandId::DeleteHistory));
    m_host.DeleteHistory();
    EXPECT_EQ(2, asked);
    EXPECT_EQ(3U, m_host.GetJobRuns().size());
}

TEST_F(HostOverSample, AShellThatNamesNoConnectionChangesNothing) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(m_host.SelectTable("Warehouse", "ODBC", "crm", "public", "customers"));
    EXPECT_FALSE(m_host.LoadReportForJob("other", m_sample.inventoryJob, nullptr));
    EXPECT_EQ("Sales", m_host.GetReportTitle());
    EXPECT_EQ("customers", selected(0));
    EXPECT_EQ(m_sample.salesRuns.back(), m_host.GetCurrentRun());
}

class BrokenConnection final : public TavixConnection {
  public:
    std::string GetName() const override { return {}; }
    std::string GetKind() const override { return {}; }
    std::string GetConnectionString() const override { throw std::runtime_error("the shell failed"); }
};

TEST_F(HostOverSample, WhetherAReportExistsIsAnsweredWhateverGoesWrong) {
    const BrokenConnection broken;
    EXPECT_FALSE(TavixHost::ReportExists(m_sample.salesJob, &broken));
    for (const char* text : {"", "/", "sqlite:", "postgresql://server/base"}) {
        const PathConnection connection(text);
        EXPECT_FALSE(TavixHost::ReportExists(m_sample.salesJob, &connection)) << text;
    }
}

TEST_F(HostOverSample, AServerThatWantsCredentialsAsksTheShell) {
    std::vector<TavixAuthSvrInfo> asked;
    m_host.GetAuthSvrCreds.Attach([&asked](TavixAuthSvrInfo& info) {
        asked.push_back(info);
        info = {"ada", "s3cret"};
    });
    m_host.GetAuthSvrCredentials();
    EXPECT_THAT(asked, ElementsAre(TavixAuthSvrInfo{}));
    ASSERT_TRUE(load());
    const PathConnection whole("postgresql://ada:s3cret@server/base");
    EXPECT_FALSE(m_host.LoadReportForJob("text", 1, &whole));
    EXPECT_EQ(1U, asked.size());
    const PathConnection lacking("postgresql://server/base");
    EXPECT_FALSE(m_host.LoadReportForJob("text", 1, &lacking));
    EXPECT_EQ(2U, asked.size());
    ASSERT_EQ(2U, m_messages.texts.size());
    EXPECT_THAT(m_messages.texts, ::testing::Each(::testing::Not(::testing::HasSubstr("s3cret"))));
    m_messages.texts.clear();
}

TEST_F(HostOverSample, TheSelectedFieldGoesIntoACollection) {
    const int collection = m_sample.collections.at("Amounts");
    EXPECT_EQ(0, m_host.AddCurrentFieldToCollection(collection));
    ASSERT_TRUE(load());
    ASSERT_TRUE(m_host.SelectTable("Warehouse", "ODBC", "crm", "public", "customers"));
    EXPECT_EQ(0, m_host.AddCurrentFieldToCollection(collection));
    m_host.SetInternalFocus();
    QTest::keyClick(&tree(0), Qt::Key_Right);
    QTest::keyClick(&tree(0), Qt::Key_Down);
    ASSERT_NE("customers", selected(0));
    EXPECT_EQ(1, m_host.AddCurrentFieldToCollection(collection));
    EXPECT_EQ(0, m_host.AddCurrentFieldToCollection(collection));
    EXPECT_THAT(m_messages.texts, ElementsAre(::testing::StartsWith("Unable to create field collection mapping:")));
    m_messages.texts.clear();
}

TEST_F(HostOverSample, WithoutAWindowEveryOperationAnswersAndDoesNothing) {
    m_host.DestroyWindowCore(4711);
    ASSERT_TRUE(load());
    m_host.Dispose();
    m_host.Dispose();
    NativeMessage message = key(NativeKey::Tab);
    EXPECT_FALSE(load() || m_host.HasFocus() || m_host.TabInto(FocusNavigation::First) || m_host.WndProc(message) ||
                 m_host.TranslateAccelerator(message) || m_host.ConvertMessage(message) || m_host.SetCurrentRun(1) ||
                 m_host.ExecuteCommand(57600) || m_host.SelectTable("", "ODBC", "", "", ""));
    EXPECT_EQ(0, m_host.AddCurrentFieldToCollection(1));
    EXPECT_EQ(TavixCommandState{}, m_host.ExecuteUpdateUICommand(57600));
    m_host.SetInternalFocus();
    m_host.GetAuthSvrCredentials();
    // The offscreen platform cannot embed windows.
    EXPECT_EQ(0U, m_host.BuildWindowCore(1));
    EXPECT_FALSE(load());
}

TEST(TavixEvent, HandlersMayComeAndGoWhileItIsRaised) {
    TavixEvent<int> event;
    std::vector<std::string> heard;
    EXPECT_FALSE(event.HasHandlers());
    event.Raise(0);
    TavixEvent<int>::Token second = 0;
    const auto first = event.Attach([&](int value) {
        heard.push_back("first " + std::to_string(value));
        event.Detach(second);
        event.Attach([&heard](int later) { heard.push_back("third " + std::to_string(later)); });
    });
    second = event.Attach([&heard](int) { heard.emplace_back("second"); });
    event.Raise(1);
    EXPECT_THAT(heard, ElementsAre("first 1"));
    EXPECT_TRUE(event.Detach(first));
    EXPECT_FALSE(event.Detach(first));
    event.Raise(2);
    EXPECT_THAT(heard, ElementsAre("first 1", "third 2"));
}

TEST_F(HostOverSample, WindowsCanBeMadeAgainAndDieWithTheirParent) {
    int created = 0;
    m_host.OnTavixWindowCreated.Attach([&created](TavixHost&) { ++created; });
    for (int round = 0; round < 3; ++round) {
        auto parent = std::make_unique<QWidget>();
        TavixQtWindow::Build(m_host, parent.get());
        ASSERT_TRUE(load());
        parent.reset();
        EXPECT_FALSE(m_host.HasReport());
        EXPECT_FALSE(load());
    }
    EXPECT_EQ(3, created);
}

} // namespace
} // namespace Veldra::Solenne::Tavix
