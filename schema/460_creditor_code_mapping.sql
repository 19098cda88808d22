-- A creditor's code is mapped to one of the office's action types at most
-- once: the action record reads the mapping by the pair.
alter table T_COLL_CROSSCUST_ET add constraint UQ_CCCET_CCET_ET unique (CCCET_CCET, CCCET_ET);
