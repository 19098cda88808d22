-- The action lists join an invoice to its economic move by EINV_ZEPHENID:
-- the same value as EINV_LAWENID, computed so that the two never disagree.
alter table T_EXT_INVOICES add EINV_ZEPHENID computed by (EINV_LAWENID);
