#pragma once
// The "Протокол" part of the journal window: the student's name, group and conclusions, the rows
// whose diagrams go into the protocol, a live preview of the pages as they will print, and the
// PDF, the printer and the CSV file. Everything it shows comes from one ProtocolContent made
// from the journal, laid out by one ProtocolDocument.

#include <QAbstractScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "lab/protocol/protocol_content.h"
#include "lab/protocol/qt/protocol_document.h"

class ChartView;
class JournalDocument;
class ProtocolDocument;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QComboBox;
class QTimer;

// The pages one under another on grey, as wide as the view, scrolled vertically.
class ProtocolPreview : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ProtocolPreview(QWidget *parent = nullptr);
    void setDocument(std::shared_ptr<const ProtocolDocument> document);  // repaints
    const ProtocolDocument *document() const { return document_.get(); }
    QSize sizeHint() const override;  // 460 x 600

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QSizeF pageSize() const;  // a page's size in the view
    void updateScrollBars();

    std::shared_ptr<const ProtocolDocument> document_;
};

class ProtocolPage : public QWidget {
    Q_OBJECT

public:
    using ChartsSource = std::function<ProtocolCharts()>;

    explicit ProtocolPage(JournalDocument *journal, QWidget *parent = nullptr);
    ~ProtocolPage() override;

    // Where the charts come from: asked every time the protocol is made.
    void setCharts(ChartsSource charts);

    // The protocol as it is now, and its pages.
    ProtocolContent content() const;
    std::shared_ptr<const ProtocolDocument> document() const;
    // The rows whose diagrams the protocol shows (0-based positions in the table, ascending).
    std::vector<int> diagramRows() const;

    // What the buttons do: ask where (or which printer), write or print, say a failure.
    void savePdf();
    void print();
    void saveCsv();
    // The protocol onto a printer or any paged device, as the print button sends it.
    bool printTo(QPagedPaintDevice &device) const;
    // The CSV file's text: the measurement table, then the points of every chart that has some.
    std::string csvText() const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The journal changed: the parts it touched (JournalPart).
    void journalChanged(unsigned parts);
    void refillFields();
    void fieldsEdited();
    void refillDiagramRows();
    void diagramRowTicked(QListWidgetItem *item);
    void scheduleRefresh();
    void refresh();
    ProtocolCharts charts() const;
    QString suggestedName(const QString &suffix) const;
    // The protocol's PDF written to `path`, a failure said in a box; the folder remembered.
    bool writePdf(const QString &path);
    void followCharts();
    void chartChanged();

    JournalDocument *journal_;
    ChartsSource charts_;
    QList<QMetaObject::Connection> chartConnections_;

    QLineEdit *nameField_ = nullptr;
    QLineEdit *groupField_ = nullptr;
    QLineEdit *recordBookField_ = nullptr;
    QLineEdit *teacherField_ = nullptr;
    QLineEdit *emailField_ = nullptr;
    QComboBox *chartsLook_ = nullptr;
    QPlainTextEdit *conclusionsField_ = nullptr;
    QListWidget *rowsList_ = nullptr;
    QLabel *rowsNote_ = nullptr;
    QPushButton *pdfButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *csvButton_ = nullptr;
    ProtocolPreview *preview_ = nullptr;
    QTimer *refreshTimer_ = nullptr;
    QTimer *chartsFollow_ = nullptr;  // one refresh for a burst of the charts' changes
};
