-- Who took part in the demo office's actions, so that the action list of the
-- saved set of the road accident claim and the business loan collection
-- finds related records: the bailiffs who served the claim and the payment
-- orders, and the external lawyer who stands in at the claim's hearing.
update T_ENERG set EN_DEP = (select SY_ID from T_SYNALL where SY_AFM = '067781248')
  where EN_MEMO = 'Επίδοση αγωγής στον εναγόμενο'
    and EN_YPOTH = (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026');
update T_ENERG set EN_DEP = (select SY_ID from T_SYNALL where SY_AFM = '144209171')
  where EN_MEMO in ('Επίδοση διαταγής πληρωμής στην εταιρεία', 'Επίδοση διαταγής πληρωμής στον εγγυητή')
    and EN_YPOTH = (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026');
update T_ENERG set EN_EDIK = (select SY_ID from T_SYNALL where SY_AFM = '102877331')
  where EN_MEMO = 'Δικάσιμος στο Πολυμελές Πρωτοδικείο'
    and EN_YPOTH = (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026');
