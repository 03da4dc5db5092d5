#include "desktop/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "app/command_answer.h"
#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/save_network_command.h"
#include "desktop/app_resources.h"
#include "desktop/focus_style.h"
#include "desktop/quit_entry.h"
#include "desktop/step_count_label.h"
#include "desktop/view_menu.h"
#include "desktop/window_layout.h"
#include "desktop/window_title.h"
#include "lesson/export_lesson.h"
#include "network/number_text.h"
#include "platform/qt/shipped_fonts.h"

namespace velmar::desktop {
namespace {

// A command's keys, from the command table. They are window shortcuts, so a picker's text field that has
// the focus keeps them while the user types (Qt offers a shortcut to the focused editor first).
QList<QKeySequence> KeysOf(CommandId commandId) {
  const CommandEntry* entry = FindCommand(commandId);
  if (entry == nullptr || entry->keys.empty()) return {};
  return QKeySequence::listFromString(
      QString::fromUtf8(entry->keys.data(), static_cast<qsizetype>(entry->keys.size())),
      QKeySequence::PortableText);
}

// Back, Continue, Run to End, Play and the speeds: the Step menu's commands act on the steps shown, at once.
bool StepsTheShownRun(const CommandEntry& entry) {
  return entry.kind == CommandEntry::Kind::kStep && entry.menu == "Step";
}

// The play speed the command chooses, from the command table.
std::optional<double> PlaySpeedOf(CommandId commandId) {
  const CommandEntry* entry = FindCommand(commandId);
  if (entry == nullptr || !(entry->playSpeed > 0)) return std::nullopt;
  return entry->playSpeed;
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A button's text, from the command table.
QString LabelOf(CommandId commandId) {
  const CommandEntry* entry = FindCommand(commandId);
  return entry == nullptr ? QString() : ToQString(entry->label);
}

std::unique_ptr<MainWindowLogic> MakeLogic(const MainWindow::LogicFactory& makeLogic,
                                           platform::WindowControls controls, std::string sampleDirectory) {
  if (makeLogic) return makeLogic(controls, std::move(sampleDirectory));
  return std::make_unique<MainWindowLogic>(controls, std::move(sampleDirectory));
}

}  // namespace

QFont MainWindow::DialogFont() {
  return platform::DialogFont();
}

MainWindow::MainWindow(std::string sampleDirectory, const LogicFactory& makeLogic)
    : menuBar_(new QMenuBar(this)),
      client_(new QWidget(this)),
      okButton_(new QPushButton(LabelOf(command::kOk), client_)),
      startGroup_(new QGroupBox(QStringLiteral("Starting City"), client_)),
      startPicker_(client_),
      resultList_(client_),
      destinationGroup_(new QGroupBox(QStringLiteral("Destination City (Dijkstra)"), client_)),
      destinationPicker_(client_),
      mapArea_(new platform::MapWidget(client_)),
      statusField_(client_),
      continueButton_(new QPushButton(LabelOf(command::kContinue), client_)),
      stepCount_(new QLabel(client_)),
      messageBox_(this),
      fileDialogs_(this),
      pauseHost_(this),
      backgroundWork_(this),
      runWork_(this),
      slicedWork_(this),
      playTimer_(new QTimer(this)),
      stepKeys_(this),
      logic_(MakeLogic(
          makeLogic,
          {okButton_, continueButton_, *mapArea_, destinationPicker_, resultList_, startPicker_, statusField_,
           messageBox_, fileDialogs_, pauseHost_, &backgroundWork_, &runWork_, &slicedWork_},
          std::move(sampleDirectory))) {
  setFont(DialogFont());
  // A command's steps taking long to compute show a box with Cancel (and Esc) soon: the window goes on
  // repainting meanwhile.
  runWork_.SetShowDelay(std::chrono::milliseconds(200));
  // While a box of long work shows, the label below Continue says so as well.
  const auto busy = [this](bool on) {
    busy_ = on;
    ShowStepState();
  };
  runWork_.SetBusyListener(busy);
  slicedWork_.SetBusyListener(busy);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowIcon(ApplicationIcon());
  setSizeGripEnabled(false);

  okButton_.Widget()->setObjectName(QStringLiteral("okButton"));
  okButton_.Widget()->setDefault(true);
  // The two Tab stops whose focus the window's style does not show get a style that does.
  auto* focusStyle = new FocusStyle();
  focusStyle->setParent(this);
  okButton_.Widget()->setStyle(focusStyle);
  resultList_.Widget()->setStyle(focusStyle);
  okButton_.SetFocusHeir(continueButton_.Widget());
  continueButton_.SetFocusHeir(okButton_.Widget());
  startPicker_.Widget()->setObjectName(QStringLiteral("startPicker"));
  resultList_.Widget()->setObjectName(QStringLiteral("resultList"));
  destinationPicker_.Widget()->setObjectName(QStringLiteral("destinationPicker"));
  mapArea_->setObjectName(QStringLiteral("mapArea"));
  statusField_.Widget()->setObjectName(QStringLiteral("statusField"));
  continueButton_.Widget()->setObjectName(QStringLiteral("continueButton"));
  stepCount_->setObjectName(QStringLiteral("stepCount"));
  stepCount_->setAlignment(Qt::AlignCenter);
  mapArea_->SetView(&logic_->Map());

  BuildMenu();
  LayOut();
  if (const QScreen* shownOn = screen()) FitToScreen(shownOn->availableGeometry());

  connect(playTimer_, &QTimer::timeout, this, &MainWindow::PlayTick);
  logic_->SetStepListener([this] { ShowStepState(); });
  pauseHost_.SetOnBudgetSpent([this] { logic_->OnPauseInputSpent(); },
                              [this] {
                                logic_->GoOnAfterInputSpent();
                                ShowStepState();
                              });

  connect(okButton_.Widget(), &QPushButton::clicked, this, &MainWindow::OnOk);
  connect(continueButton_.Widget(), &QPushButton::clicked, this,
          [this] { logic_->OnCommand(command::kContinue); });
  // F10 opens the menu bar at its first menu, as on the rest of this desktop.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this, [this] {
    if (!menuBar_->actions().isEmpty()) menuBar_->setActiveAction(menuBar_->actions().first());
  });

  // A click on a city names it in the Starting City picker, a Shift+click in the Destination City picker.
  connect(mapArea_, &platform::MapWidget::cityClicked, this, [this](const City* city, bool destination) {
    if (destination) {
      destinationPicker_.SelectEntryOrSetText(city->name);
    } else {
      // The start picker's entries read as the name and the two coordinates.
      startPicker_.SelectEntryOrSetText(city->name + ' ' + FormatFixed2(city->latitude) + ' ' +
                                        FormatFixed2(city->longitude));
    }
  });
  logic_->Map().SetStartCitySource([this] { return logic_->Texts().StartCity(); });
  logic_->Map().SetAnswerSource(LastAnswerSource(*logic_));

  logic_->OnWindowOpened();
  ShowStepState();
}

MainWindow::~MainWindow() {
  logic_->SetStepListener(nullptr);
  playTimer_->stop();
  mapArea_->SetView(nullptr);
  logic_->OnWindowClosed();
}

void MainWindow::BuildMenu() {
  menuBar_->setNativeMenuBar(false);  // part of the window, above the template's area
  // The table lists the entries in menu order; a menu (or submenu) is made where its first entry comes.
  std::map<std::pair<std::string_view, std::string_view>, QMenu*> menus;
  QActionGroup* speeds = nullptr;
  for (const CommandEntry& entry : CommandTable()) {
    if (entry.place != CommandEntry::Place::kMenu) continue;
    QWidget* place = menuBar_;
    if (!entry.menu.empty()) {
      QMenu*& menu = menus[{entry.menu, {}}];
      if (menu == nullptr) menu = menuBar_->addMenu(ToQString(entry.menu));
      place = menu;
      if (!entry.submenu.empty()) {
        QMenu*& submenu = menus[{entry.menu, entry.submenu}];
        if (submenu == nullptr) submenu = menu->addMenu(ToQString(entry.submenu));
        place = submenu;
      }
    }
    if (entry.separatorBefore) {
      auto* separator = new QAction(place);
      separator->setSeparator(true);
      place->addAction(separator);
    }
    QAction* action = AddCommand(place, entry);
    if (const QList<QKeySequence> keys = KeysOf(entry.id); !keys.isEmpty()) {
      action->setShortcuts(keys);
      action->setShortcutContext(Qt::WindowShortcut);
      addAction(action);  // the keys work while the menu is closed
    }
    action->setCheckable(entry.checkable);
    if (PlaySpeedOf(entry.id)) {
      if (speeds == nullptr) speeds = new QActionGroup(this);
      speeds->addAction(action);
    }
    if (entry.kind == CommandEntry::Kind::kDesktop) {
      [[maybe_unused]] const bool bound = BindDesktopCommand(entry.id, *action);
      Q_ASSERT(bound || ViewMenu::Carries(entry.id));
    }
  }
  if (QMenu* view = menus[{"View", {}}]; view != nullptr)
    viewMenu_ = new ViewMenu(*view, *mapArea_, [this](CommandId id) { return ActionFor(id); });
  // The keys of the commands found outside the menus: F1 for the application's help.
  for (const CommandEntry& entry : CommandTable()) {
    if (entry.place != CommandEntry::Place::kKey) continue;
    for (const QKeySequence& key : KeysOf(entry.id)) {
      auto* shortcut = new QShortcut(key, this);
      connect(shortcut, &QShortcut::activated, this, [this, id = entry.id] { RunKeyCommand(id); });
    }
  }
}

bool MainWindow::BindDesktopCommand(CommandId commandId, QAction& action) {
  switch (commandId) {
    case command::kExportLesson:
    case command::kExportQuiz:
      // The last command's steps as a page for any browser; the quiz asks before each step what comes next.
      connect(&action, &QAction::triggered, this, [this, quiz = commandId == command::kExportQuiz] {
        lesson::ExportLesson(*logic_, resultList_, statusField_, fileDialogs_, messageBox_, quiz);
      });
      return true;
    case command::kSaveNetworkAs:
      connect(&action, &QAction::triggered, this,
              [this] { SaveNetworkAs(*logic_, fileDialogs_, messageBox_); });
      return true;
    case command::kQuit:
      BindQuit(action, *okButton_.Widget(), [this] { OnOk(); });
      return true;
    case command::kOpenDrivableRoadsOnly:
      // Read at the next Open of an OpenStreetMap file: which of its ways become roads.
      connect(&action, &QAction::toggled, this,
              [this](bool on) { logic_->SetImports({on ? RoadClasses::kDrivable : RoadClasses::kAll}); });
      return true;
    case command::kMouseMovesTakeSteps:
      action.setChecked(pauseHost_.MouseMovesCount());
      connect(&action, &QAction::toggled, this, [this](bool on) { pauseHost_.SetMouseMovesCount(on); });
      return true;
    default:
      return false;
  }
}

void MainWindow::RunKeyCommand(CommandId commandId) {
  switch (commandId) {
    case command::kHelp:  // the application's help, not one of the window's commands
      emit helpRequested();
      return;
    default:
      return;
  }
}

QAction* MainWindow::AddCommand(QWidget* menu, const CommandEntry& entry) {
  const CommandId commandId = entry.id;
  auto* action = new QAction(ToQString(entry.label), this);
  action->setData(static_cast<int>(commandId));
  action->setMenuRole(QAction::NoRole);
  if (entry.kind == CommandEntry::Kind::kDesktop) {
    // Bound by BindDesktopCommand or the View menu.
  } else if (StepsTheShownRun(entry) && !entry.keys.empty()) {
    // Keys held down or pressed faster than a step can be shown must not queue steps up.
    connect(action, &QAction::triggered, this, [this, commandId] {
      if (stepKeys_.Pass()) RunCommand(commandId);
    });
  } else {
    connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
  }
  menu->addAction(action);
  actions_[commandId] = action;
  return action;
}

void MainWindow::RunCommand(CommandId commandId) {
  // A command chosen from the menu gives Continue the keyboard at its first pause, wherever the focus was (a
  // picker, the list, OK): stepping from the keyboard then never types into a picker, where the first Space
  // would replace the start city with a blank.
  const CommandEntry* entry = FindCommand(commandId);
  const bool startsCommand = entry == nullptr || !StepsTheShownRun(*entry);
  if (startsCommand) focusContinueAtPause_ = true;
  logic_->OnCommand(commandId);
  if (startsCommand && logic_->Paused()) {
    // The command returned at its first pause; a menu that chose it gives the focus back to where it was once
    // it has closed, after this: Continue takes it again then.
    QTimer::singleShot(0, this, [this] {
      if (logic_->Paused() && continueButton_.Widget()->isEnabled())
        continueButton_.Widget()->setFocus(Qt::OtherFocusReason);
    });
  }
  if (startsCommand) focusContinueAtPause_ = false;
  // Open changes the title; a checkable entry Qt toggled by itself is set back to what the logic says.
  ShowStepState();
}

void MainWindow::PlayTick() {
  logic_->Tick();
}

void MainWindow::ShowStepState() {
  const MainWindowLogic& logic = *logic_;
  const std::size_t shown = logic.ShownStep();
  // Between two pauses the screen still shows the step before: the title keeps it, so that it does not
  // flicker at every Continue.
  const bool stepping = shown > 0 && (logic.Paused() || logic.RunActive() || shown < logic.StepCount());
  setWindowTitle(
      ToQString(WindowTitle(logic.NetworkFilePath(), stepping ? std::optional(shown) : std::nullopt)));
  // A command without pauses has its one step: nothing to count.
  const bool counted = logic.Paused() || logic.StepTotal() > 1;
  stepCount_->setText(busy_ ? QString::fromUtf8("Working\u2026")
                            : ToQString(StepCountText(counted ? shown : 0, logic.StepTotal())));

  if (focusContinueAtPause_ && logic.Paused() && continueButton_.Widget()->isEnabled()) {
    focusContinueAtPause_ = false;
    continueButton_.Widget()->setFocus(Qt::OtherFocusReason);
  }
  if (QAction* play = ActionFor(command::kPlayPause)) play->setChecked(logic.Playing());
  for (const auto& [id, action] : actions_) {
    if (const std::optional<double> speed = PlaySpeedOf(id)) action->setChecked(*speed == logic.PlaySpeed());
  }
  if (!logic.Playing()) {
    playTimer_->stop();
  } else if (!playTimer_->isActive() || playTimer_->interval() != logic.PlayIntervalMilliseconds()) {
    playTimer_->start(logic.PlayIntervalMilliseconds());
  }
}

QAction* MainWindow::ActionFor(CommandId commandId) const {
  const auto found = actions_.find(commandId);
  return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::LayOut() {
  const QSize client = DefaultClientSize();
  const int menuHeight = MenuHeight(client.width());
  setMinimumSize(MinimumClientSize() + QSize(0, MenuHeight(MinimumClientSize().width())));
  resize(client + QSize(0, menuHeight));
  PlaceControls();
}

int MainWindow::MenuHeight(int width) const {
  return std::max(menuBar_->sizeHint().height(), menuBar_->heightForWidth(width));
}

void MainWindow::PlaceControls() {
  const int menuHeight = MenuHeight(width());
  const QSize client(width(), std::max(0, height() - menuHeight));
  menuBar_->setGeometry(0, 0, client.width(), menuHeight);
  client_->setGeometry(0, menuHeight, client.width(), client.height());

  const ClientLayout layout = LayOutClient(client);
  okButton_.Widget()->setGeometry(layout.okButton);
  startGroup_->setGeometry(layout.startGroup);
  resultList_.Widget()->setGeometry(layout.resultList);
  destinationGroup_->setGeometry(layout.destinationGroup);
  mapArea_->setGeometry(layout.mapArea);
  statusField_.Widget()->setGeometry(layout.statusField);
  continueButton_.Widget()->setGeometry(layout.continueButton);
  stepCount_->setGeometry(layout.stepCount);
  // A picker's template height includes its drop-down list: the field takes its natural height, the list the
  // rest.
  for (auto [picker, full] : {std::pair{startPicker_.Widget(), layout.startPicker},
                              std::pair{destinationPicker_.Widget(), layout.destinationPicker}}) {
    const int fieldHeight = picker->sizeHint().height();
    picker->setGeometry(full.x(), full.y(), full.width(), fieldHeight);
    const int rowHeight = picker->fontMetrics().height() + 4;
    picker->setMaxVisibleItems(std::max(1, (full.height() - fieldHeight) / rowHeight));
  }
}

void MainWindow::FitToScreen(const QRect& available) {
  const QSize fitted = FittedWindowSize(size(), minimumSize(), available.size());
  resize(fitted);
  move(available.x() + (available.width() - fitted.width()) / 2,
       available.y() + (available.height() - fitted.height()) / 2);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceControls();
}

void MainWindow::OnOk() {
  if (!logic_->OnCommand(command::kOk)) return;
  logic_->OnWindowClosed();
  accept();
}

void MainWindow::reject() {
  logic_->OnCommand(command::kCancel);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  logic_->OnCommand(command::kCancel);
}

}  // namespace velmar::desktop
