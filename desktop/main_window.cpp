#include "desktop/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>
#include <utility>

#include "app/command_ids.h"
#include "desktop/app_resources.h"

namespace velmar::desktop {
namespace {

// The window template, in dialog units: the client area and each control's rectangle.
constexpr int kClientWidth = 644;
constexpr int kClientHeight = 389;
const QRect kOkButton(587, 368, 50, 14);
const QRect kStartGroup(7, 7, 100, 106);
const QRect kStartPicker(7, 24, 98, 129);  // with its drop-down list
const QRect kResultList(7, 231, 191, 151);
const QRect kDestinationGroup(113, 8, 85, 105);
const QRect kDestinationPicker(113, 21, 83, 129);
const QRect kMapArea(200, 14, 437, 349);
const QRect kStatusField(7, 137, 190, 13);
const QRect kContinueButton(60, 165, 66, 17);

QFont MakeDialogFont() {
  // Faces as narrow as the classic dialog face, so the window keeps its proportions; else the system's
  // sans-serif. Only installed faces count: font substitution would hand out any face under a wanted name.
  const QStringList installed = QFontDatabase::families();
  QFont font(QStringLiteral("Sans Serif"));
  for (const char* family : {"Liberation Sans", "Arimo", "DejaVu Sans Condensed"}) {
    if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) {
      font.setFamily(QLatin1String(family));
      break;
    }
  }
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  return font;
}

std::unique_ptr<MainWindowLogic> MakeLogic(const MainWindow::LogicFactory& makeLogic,
                                           platform::WindowControls controls, std::string sampleDirectory) {
  if (makeLogic) return makeLogic(controls, std::move(sampleDirectory));
  return std::make_unique<MainWindowLogic>(controls, std::move(sampleDirectory));
}

}  // namespace

QFont MainWindow::DialogFont() {
  return MakeDialogFont();
}

MainWindow::MainWindow(std::string sampleDirectory, const LogicFactory& makeLogic)
    : menuBar_(new QMenuBar(this)),
      client_(new QWidget(this)),
      units_(BaseUnitsOf(DialogFont())),
      okButton_(new QPushButton(QStringLiteral("OK"), client_)),
      startGroup_(new QGroupBox(QStringLiteral("Starting City"), client_)),
      startPicker_(client_),
      resultList_(client_),
      destinationGroup_(new QGroupBox(QStringLiteral("Destination City (Dijkstra)"), client_)),
      destinationPicker_(client_),
      mapArea_(new platform::MapWidget(client_)),
      statusField_(client_),
      continueButton_(new QPushButton(QStringLiteral("Continue"), client_)),
      messageBox_(this),
      fileDialogs_(this),
      waitLoop_(this),
      logic_(MakeLogic(makeLogic,
                       {okButton_, continueButton_, *mapArea_, destinationPicker_, resultList_, startPicker_,
                        statusField_, messageBox_, fileDialogs_, waitLoop_},
                       std::move(sampleDirectory))) {
  setFont(DialogFont());
  setWindowTitle(QStringLiteral("Velmar"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(ApplicationIcon());
  setSizeGripEnabled(false);

  okButton_.Widget()->setObjectName(QStringLiteral("okButton"));
  okButton_.Widget()->setDefault(true);
  startPicker_.Widget()->setObjectName(QStringLiteral("startPicker"));
  resultList_.Widget()->setObjectName(QStringLiteral("resultList"));
  destinationPicker_.Widget()->setObjectName(QStringLiteral("destinationPicker"));
  mapArea_->setObjectName(QStringLiteral("mapArea"));
  statusField_.Widget()->setObjectName(QStringLiteral("statusField"));
  continueButton_.Widget()->setObjectName(QStringLiteral("continueButton"));
  mapArea_->SetView(&logic_->mapView);

  BuildMenu();
  LayOut();

  connect(okButton_.Widget(), &QPushButton::clicked, this, &MainWindow::OnOk);
  connect(continueButton_.Widget(), &QPushButton::clicked, this,
          [this] { logic_->OnCommand(command::kContinue); });
  // F1 is the application's help, not one of the window's commands.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &MainWindow::helpRequested);

  logic_->OnInitDialog();
}

MainWindow::~MainWindow() {
  mapArea_->SetView(nullptr);
  logic_->OnDestroy();
}

void MainWindow::BuildMenu() {
  menuBar_->setNativeMenuBar(false);  // part of the window, above the template's area
  QMenu* file = menuBar_->addMenu(QStringLiteral("File"));
  AddCommand(file, QStringLiteral("Open"), command::kOpen);
  AddCommand(file, QStringLiteral("Save"), command::kSave);
  AddCommand(file, QStringLiteral("City List"), command::kCityList);
  QMenu* listRoads = menuBar_->addMenu(QStringLiteral("List Roads"));
  AddCommand(listRoads, QStringLiteral("All"), command::kListRoadsAll);
  AddCommand(listRoads, QStringLiteral("From Start City"), command::kListRoadsFromStartCity);
  QMenu* traverse = menuBar_->addMenu(QStringLiteral("Traverse"));
  AddCommand(traverse, QStringLiteral("Depth-first Preorder"), command::kDepthFirstPreorder);
  AddCommand(traverse, QStringLiteral("Depth-first Postorder"), command::kDepthFirstPostorder);
  AddCommand(traverse, QStringLiteral("Breadth-first"), command::kBreadthFirst);
  QMenu* spanningTree = menuBar_->addMenu(QStringLiteral("Minimum Spanning Tree"));
  AddCommand(spanningTree, QStringLiteral("Kruskal"), command::kKruskal);
  AddCommand(spanningTree, QStringLiteral("Prim"), command::kPrim);
  QMenu* shortestPath = menuBar_->addMenu(QStringLiteral("Shortest Path"));
  AddCommand(shortestPath, QStringLiteral("Dijkstra"), command::kDijkstra);
  AddCommand(menuBar_, QStringLiteral("Topological Sort"), command::kTopologicalSort);
  AddCommand(menuBar_, QStringLiteral("Articulation Points"), command::kArticulationPoints);
}

void MainWindow::AddCommand(QWidget* menu, const QString& text, int commandId) {
  auto* action = new QAction(text, this);
  action->setData(commandId);
  action->setMenuRole(QAction::NoRole);
  connect(action, &QAction::triggered, this, [this, commandId] { logic_->OnCommand(commandId); });
  menu->addAction(action);
  actions_[commandId] = action;
}

QAction* MainWindow::ActionFor(int commandId) const {
  const auto found = actions_.find(commandId);
  return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::LayOut() {
  const auto place = [this](QWidget* widget, const QRect& dialogUnits) {
    widget->setGeometry(DialogRectToPixels(dialogUnits, units_));
  };
  const int clientWidth = DialogXToPixels(kClientWidth, units_);
  const int clientHeight = DialogYToPixels(kClientHeight, units_);
  const int menuHeight = std::max(menuBar_->sizeHint().height(), menuBar_->heightForWidth(clientWidth));
  menuBar_->setGeometry(0, 0, clientWidth, menuHeight);
  client_->setGeometry(0, menuHeight, clientWidth, clientHeight);
  setFixedSize(clientWidth, menuHeight + clientHeight);

  place(okButton_.Widget(), kOkButton);
  place(startGroup_, kStartGroup);
  place(resultList_.Widget(), kResultList);
  place(destinationGroup_, kDestinationGroup);
  place(mapArea_, kMapArea);
  place(statusField_.Widget(), kStatusField);
  place(continueButton_.Widget(), kContinueButton);
  // A picker's template height includes its drop-down list: the field takes its natural height, the list the
  // rest.
  for (auto [picker, dialogUnits] : {std::pair{startPicker_.Widget(), kStartPicker},
                                     std::pair{destinationPicker_.Widget(), kDestinationPicker}}) {
    const QRect full = DialogRectToPixels(dialogUnits, units_);
    const int fieldHeight = picker->sizeHint().height();
    picker->setGeometry(full.x(), full.y(), full.width(), fieldHeight);
    const int rowHeight = picker->fontMetrics().height() + 4;
    picker->setMaxVisibleItems(std::max(1, (full.height() - fieldHeight) / rowHeight));
  }
}

void MainWindow::OnOk() {
  if (!logic_->OnCommand(command::kOk)) return;
  logic_->OnDestroy();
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
