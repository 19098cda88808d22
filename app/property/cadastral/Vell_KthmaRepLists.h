#pragma once

#include "Vell_KthmaRepListF.h"
#include "Vell_PropertyKinds.h"

// The bank branches of the branch category with their directors: a branch
// without one shows a row of empty columns, and opening it makes its card.
class TKthmaDirectorsF : public TKthmaRepListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaDirectors;

    explicit TKthmaDirectorsF(QWidget *parent = nullptr);
    void EditCardLExecute() override;

protected:
    QString DataSql() const override;
    QStringList HiddenColumns() const override;
};

// The office's attorneys-in-fact.
class TKthmaAllPlhrexF : public TKthmaRepListF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaAllPlhrex;

    explicit TKthmaAllPlhrexF(QWidget *parent = nullptr);
    void EditCardLExecute() override;
    void AddNewLExecute();

    QAction *AddNewL;

protected:
    QString DataSql() const override;
    QStringList HiddenColumns() const override;
};

void Vell_ShowKthmaDirectors();
void Vell_ShowKthmaAllPlhrex();
