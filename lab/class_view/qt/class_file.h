#pragma once
// The class file: the teacher's grades and comments for a folder of hand-ins, one JSON document
// of our own in that folder (kClassFileName), reopened with the folder:
//
//   {"format": "rezonans-class", "version": 1, "assignment": "Лабораторна робота № 1.7",
//    "scale": "points", "identifier": "email",
//    "grades": {"Іван Петренко_123456_assignsubmission_file_/журнал.rezonans":
//                   {"grade": "87", "comment": "…"}}}
//
// It is written whole or not at all. The folder is the students' download, so a file of that
// name is read with the same care as theirs: limits first, refused with its reason.

#include <QByteArray>
#include <QString>
#include <optional>

#include "lab/class_view/class_grades.h"
#include "lab/class_view/qt/class_reader.h"

inline constexpr char kClassFormat[] = "rezonans-class";
inline constexpr int kClassVersion = 1;
inline constexpr qint64 kMostClassFileBytes = 8 * 1024 * 1024;

QByteArray ClassFileBytes(const ClassGrades &grades);

struct ClassFileReading {
    std::optional<ClassGrades> grades;  // none when refused
    QString failure;                    // "Файл «…» не відкрито: …"
};
ClassFileReading ReadClassFile(const QByteArray &bytes, const QString &fileName);
// The class file of `folder`: the grades it holds, empty grades where there is none yet.
ClassFileReading ReadClassFileOf(const QString &folder);
QString ClassFilePath(const QString &folder);
