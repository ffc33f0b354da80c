// The main window TForm1: the controls of Unit1.ui as fields by their own names, one method
// per handler, and the globals of the window's module.
#pragma once

#include "ui_Unit1.h"

#include <QMainWindow>
#include <QString>
#include <cstdint>

class QTimer;
class TAdvGridExcelImport;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT
public:
    // Held leaves Timer1 stopped, so tests run the ticks themselves.
    enum class TimerStart { Running, Held };

    // Stores itself in Form1, builds the controls, starts Timer1 and runs FormCreate, whose
    // error is shown in the error box without stopping the construction.
    explicit TForm1(QWidget *parent = nullptr, TimerStart timerStart = TimerStart::Running);
    ~TForm1() override;

    QTimer *Timer1 = nullptr;
    TAdvGridExcelImport *AdvGridExcelImport1 = nullptr;

    void FormCreate(QObject *Sender);
    void FormDblClick(QObject *Sender);
    void Button5Click(QObject *Sender);
    void RG_langueClick(QObject *Sender);
    void AdvComboBox1Change(QObject *Sender);
    void Button6Click(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Instructions1Click(QObject *Sender);

    // Applies "config.ini" to the controls; FormCreate runs it when the file exists.
    void LoadConfig();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The memo's two heights: tall for reading the composed text, short to uncover the controls.
    static constexpr int memoTall = 745;
    static constexpr int memoShort = 65;

    // Empties the memo and starts the configuration text: "[Main]" in the composing font.
    void startConfigText();
    void applyFonts();
    void wireHandlers();
};

extern TForm1 *Form1;
extern int32_t n_instr;
extern bool OK;
extern QString tempstr;

// The current local date and time as "yyyymmddhhnnss".
QString NowInTS();
// True when a new file "chk.tmp" can be created (and is gone again) in the folder.
bool IsDirectoryWriteable(const QString &folder);
